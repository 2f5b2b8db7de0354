/* A program whose pictures were converted while it was built: checks what they hold. */
#include <stdio.h>
#include <string.h>

#include "characters.h"
#include "coin grey.h"
#include "coin lvgl.h"
#include "coin pages.h"
#include "coin rows.h"
#include "coin tiles.h"
#include "gem dithered.h"
#include "gem.h"
#include "heart picture.h"
#include "logo.h"
#include "photo.h"
#include "spin.h"
#include "sprites wide.h"
#include "walk.h"

int coinholdsitspicture(void);
extern const unsigned char tiles[2][2];
extern const unsigned char tilemap[4];

/* The photo, 4 x 2, a red row over a blue one that share their colour's samples, as
   libjpeg decodes it: 0x88 0x36 0x88 and 0x6a 0x18 0x6a, in 5, 6 and 5 bits. The logo,
   2 x 2: red, invisible (black), green at half alpha, blue; each colour low byte first,
   then the alphas. */
static int photoandlogohold(void)
{
    const unsigned short photobytes[] = {0x89b1, 0x89b1, 0x89b1, 0x89b1,
                                         0x68cd, 0x68cd, 0x68cd, 0x68cd};
    const uint8_t logobytes[] = {0x00, 0xf8, 0x00, 0x00, 0xe0, 0x07,
                                 0x1f, 0x00, 0xff, 0x00, 0x80, 0xff};
    return PHOTO_WIDTH == 4 && PHOTO_HEIGHT == 2 && sizeof photo == sizeof photobytes &&
           memcmp(photo, photobytes, sizeof photo) == 0 && sizeof logo_map == sizeof logobytes &&
           memcmp(logo_map, logobytes, sizeof logobytes) == 0 &&
           logo.header.magic == LV_IMAGE_HEADER_MAGIC &&
           logo.header.cf == LV_COLOR_FORMAT_RGB565A8 && logo.header.w == 2 &&
           logo.header.h == 2 && logo.header.stride == 4 && logo.data_size == 12 &&
           logo.data == logo_map;
}

/* Frame 2 of the sheet drawn back from its rows of bits, '#' where lit: the walker's
   last step. Frame 2 of the GIF, blue then red, turned: blue over red, shown 150 ms. */
static int framestwohold(void)
{
    char drawn[2][5] = {"....", "...."};
    int x, y;
    for (y = 0; y < WALK_HEIGHT; ++y)
        for (x = 0; x < WALK_WIDTH; ++x)
            if (walk[2][y] >> (7 - x) & 1)
                drawn[y][x] = '#';
    return WALK_FRAMES == 3 && sizeof walk[2] == 2 && strcmp(drawn[0], "..#.") == 0 &&
           strcmp(drawn[1], "...#") == 0 && SPIN_FRAMES == 3 && SPIN_WIDTH == 1 &&
           SPIN_HEIGHT == 2 && spin[2][0] == 0x001f && spin[2][1] == 0xf800 &&
           spin_delays[2] == 150 && SPIN_LOOPS == 0;
}

int main(void)
{
    /* The first entries of heart.bmp's text, every byte of hero.bmp's, and every byte
       of the widened sprites and tiles. */
    const char heartbytes[] = {(char)0xff, 0x33, (char)0xff, (char)0xf3};
    const unsigned char herobytes[] = {0xfe, 0xdc, 0xba};
    const unsigned char wide[2][4] = {{0x03, 0xcf, 0xfc, 0x30}, {0x00, 0x00, 0xff, 0xff}};
    const unsigned char widetiles[2][2] = {{0x03, 0xcf}, {0xfc, 0x30}};
    const unsigned char map[4] = {0, 1, 1, 0};
    /* The coin, 01 over 10: in pages, column 0 has its bit 1 set, column 1 its bit 0;
       in rows of 2-bit pixels, inverted, 00 01 00 00 and 01 00 00 00 each complemented. */
    const unsigned char coinpagebytes[] = {0x02, 0x01};
    const unsigned char coinrowbytes[] = {0xef, 0xbf};
    /* Its colours: 0 black, 1 a dark green, #355b25. For LVGL, the palette (blue, green,
       red, 0xff) before rows of 1 bit; tiles of a row each, 0 1 and 1 0 the left pixel
       low, and the green in 5, 6 and 5 bits; its lightness, 73, in 8-bit pixels. */
    const unsigned char coinlvglbytes[] = {0x00, 0x00, 0x00, 0xff, 0x25,
                                           0x5b, 0x35, 0xff, 0x40, 0x80};
    const unsigned char cointilebytes[] = {0x10, 0x01};
    const unsigned char coingreybytes[] = {0x00, 0x49, 0x49, 0x00};
    /* The gem, 2 x 2: transparent, red over red, white. Its palette: transparent first,
       black, then red and white; its grey levels in 1 bit, only the white lit. */
    const unsigned char gembytes[] = {0x01, 0x12};
    const unsigned char gempalettebytes[] = {0, 0, 0, 0xff, 0, 0, 0xff, 0xff, 0xff, 0};
    const unsigned char gemdotbytes[] = {0x10};

    if (HEART_WIDTH != 11 || HEART_HEIGHT != 9 || sizeof heart != 50 ||
        memcmp(heart, heartbytes, sizeof heartbytes) != 0) {
        printf("heart picture.h is not heart.bmp's text\n");
        return 1;
    }
    if (HERO_WIDTH != 3 || HERO_HEIGHT != 2 || sizeof hero != sizeof herobytes ||
        memcmp(hero, herobytes, sizeof hero) != 0 || !coinholdsitspicture()) {
        printf("characters.h is not the text of hero.bmp and coin.bmp\n");
        return 1;
    }
    if (sizeof sprites != sizeof wide || memcmp(sprites, wide, sizeof wide) != 0) {
        printf("sprites wide.h is not the widened sprites\n");
        return 1;
    }
    if (memcmp(tiles, widetiles, sizeof widetiles) != 0 || memcmp(tilemap, map, sizeof map) != 0) {
        printf("tiles wide.c is not the widened tiles and their map\n");
        return 1;
    }
    if (COINPAGES_HEIGHT != 2 || sizeof coinpages != sizeof coinpagebytes ||
        memcmp(coinpages, coinpagebytes, sizeof coinpagebytes) != 0 ||
        sizeof coinrows != sizeof coinrowbytes ||
        memcmp(coinrows, coinrowbytes, sizeof coinrowbytes) != 0) {
        printf("coin pages.h and coin rows.h are not the coin as displays take it\n");
        return 1;
    }
    if (sizeof coinlvgl != sizeof coinlvglbytes ||
        memcmp(coinlvgl, coinlvglbytes, sizeof coinlvglbytes) != 0 ||
        sizeof cointiles != sizeof cointilebytes ||
        memcmp(cointiles, cointilebytes, sizeof cointilebytes) != 0 ||
        sizeof cointiles_palette != 16 * sizeof(unsigned short) || cointiles_palette[0] != 0 ||
        cointiles_palette[1] != 0x32c4 || cointiles_palette[15] != 0 ||
        sizeof coingrey != sizeof coingreybytes ||
        memcmp(coingrey, coingreybytes, sizeof coingreybytes) != 0) {
        printf("coin lvgl.h, coin tiles.h and coin grey.h are not the coin as libraries take "
               "it\n");
        return 1;
    }
    if (GEM_WIDTH != 2 || sizeof gem != sizeof gembytes || memcmp(gem, gembytes, sizeof gem) != 0 ||
        sizeof gem_palette != 48 ||
        memcmp(gem_palette, gempalettebytes, sizeof gempalettebytes) != 0 ||
        sizeof gemdots != sizeof gemdotbytes || memcmp(gemdots, gemdotbytes, sizeof gemdots) != 0) {
        printf("gem.h and gem dithered.h are not gem.png's text\n");
        return 1;
    }
    if (!photoandlogohold()) {
        printf("photo.h and logo.h are not photo.jpg and logo.png for colour displays\n");
        return 1;
    }
    if (!framestwohold()) {
        printf("walk.h and spin.h are not the frames of walk.png and spin.gif\n");
        return 1;
    }
    printf("heart %d x %d, %u bytes; hero %d x %d, coin %d x %d; sprites %u bytes; tiles; "
           "coin in pages and rows, for LVGL, in tiles and grey; gem; photo and logo; "
           "walk and spin\n",
           HEART_WIDTH, HEART_HEIGHT, (unsigned)sizeof heart, HERO_WIDTH, HERO_HEIGHT, COIN_WIDTH,
           COIN_HEIGHT, (unsigned)sizeof sprites);
    return 0;
}
