/* A program whose pictures were converted while it was built: checks what they hold. */
#include <stdio.h>
#include <string.h>

#include "heart picture.h"
#include "sprites wide.h"

int main(void)
{
    /* The first entries of heart.bmp's text, and every byte of the widened sprites. */
    const char heart[] = {(char)0xff, 0x33, (char)0xff, (char)0xf3};
    const unsigned char wide[2][4] = {{0x03, 0xcf, 0xfc, 0x30}, {0x00, 0x00, 0xff, 0xff}};

    if (WIDTH != 11 || HEIGHT != 9 || sizeof bitmap != 50 ||
        memcmp(bitmap, heart, sizeof heart) != 0) {
        printf("heart picture.h is not heart.bmp's text\n");
        return 1;
    }
    if (sizeof sprites != sizeof wide || memcmp(sprites, wide, sizeof wide) != 0) {
        printf("sprites wide.h is not the widened sprites\n");
        return 1;
    }
    printf("heart %d x %d, %u bytes; sprites %u bytes\n", WIDTH, HEIGHT, (unsigned)sizeof bitmap,
           (unsigned)sizeof sprites);
    return 0;
}
