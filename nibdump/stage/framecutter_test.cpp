// nibdump tests: sheets cut into frames, frames turned and flipped, the threshold of
// 1-bit grey, and the size put first as Arduboy's sprites hold it; every text written
// out by hand.
#include "nibdump/testdump.h"
#include "testbitmap.h"
#include "testpng.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A 2 x 2 sheet of 3 x 2 cells, 2 pixels apart, 1 pixel in from its edges, in a 4-bit
// bitmap; the gap and margin are index f. Cells, left to right, then the next row:
// 012/345, 678/9ab, cde/f01, 234/567. The second column of cells starts at an even
// column, the first at an odd one.
std::string sheet()
{
    return makebitmap(10,
                      {"ffffffffff", "f012ff678f", "f345ff9abf", "ffffffffff", "ffffffffff",
                       "fcdeff234f", "ff01ff567f", "ffffffffff"},
                      formof(4));
}

const optionlist sheetcells = {{"frames", "3x2"}, {"frame-gap", "2"}, {"frame-margin", "1"}};

optionlist with(optionlist options, const optionlist &more)
{
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

struct textcase {
    const char *name;
    optionlist options;
    std::string text;
};

const textcase sheetcases[] = {
    {"indices",
     {{"no-invert", ""}},
     "#define WIDTH 3\n#define HEIGHT 2\n#define FRAMES 4\nchar bitmap[FRAMES][3] = {\n"
     "{\n0x01,0x23,0x45,},\n{\n0x67,0x89,0xab,},\n{\n0xcd,0xef,0x01,},\n"
     "{\n0x23,0x45,0x67,},\n};\n"},
    {"inverted, named",
     {{"name", "walk"}},
     "#define WALK_WIDTH 3\n#define WALK_HEIGHT 2\n#define WALK_FRAMES 4\n"
     "char walk[WALK_FRAMES][3] = {\n"
     "{\n0xfe,0xdc,0xba,},\n{\n0x98,0x76,0x54,},\n{\n0x32,0x10,0xfe,},\n"
     "{\n0xdc,0xba,0x98,},\n};\n"},
    // each row of 3 pixels on 2 bytes of its own
    {"rows on bytes",
     {{"no-invert", ""}, {"row-aligned", ""}, {"type", "const unsigned char"}},
     "#define WIDTH 3\n#define HEIGHT 2\n#define FRAMES 4\n"
     "const unsigned char bitmap[FRAMES][4] = {\n"
     "{\n0x01,0x20,0x34,0x50,},\n{\n0x67,0x80,0x9a,0xb0,},\n{\n0xcd,0xe0,0xf0,0x10,},\n"
     "{\n0x23,0x40,0x56,0x70,},\n};\n"},
    // the bitmap's 16 greys, 0x11 apart: one palette for all frames, after them
    {"palette",
     {{"no-invert", ""}, {"palette", "rgb565"}},
     "#define WIDTH 3\n#define HEIGHT 2\n#define FRAMES 4\nchar bitmap[FRAMES][3] = {\n"
     "{\n0x01,0x23,0x45,},\n{\n0x67,0x89,0xab,},\n{\n0xcd,0xef,0x01,},\n"
     "{\n0x23,0x45,0x67,},\n};\n"
     "unsigned short bitmap_palette[] = {\n"
     "0x0000,0x1082,0x2104,0x3186,0x4228,0x52aa,0x632c,0x73ae,\n"
     "0x8c51,0x9cd3,0xad55,0xbdd7,0xce79,0xdefb,0xef7d,0xffff,\n};\n"},
};

} // namespace

TEST(frames, cutasheetwithgapandmarginintoframes)
{
    const std::string picture = sheet();
    for (const textcase &c : sheetcases) {
        SCOPED_TRACE(c.name);
        expectdumped(c.text, picture, with(sheetcells, c.options));
    }
}

TEST(frames, refuseasheetthatisnotawholenumberofcells)
{
    const std::string picture = sheet();
    const struct {
        optionlist options;
        const char *refusal;
    } cases[] = {
        {{{"frames", "16x16"}}, "Picture of 10 x 8 pixels is not a whole number of 16 x 16 frames"},
        {{{"frames", "3x2"}}, "Picture of 10 x 8 pixels is not a whole number of 3 x 2 frames"},
        {{{"frames", "3x2"}, {"frame-gap", "2"}},
         "Picture of 10 x 8 pixels is not a whole number of 3 x 2 frames with a 2-pixel gap"},
        {{{"frames", "3x2"}, {"frame-margin", "1"}},
         "Picture of 10 x 8 pixels is not a whole number of 3 x 2 frames with a 1-pixel margin"},
        {{{"frames", "4x2"}, {"frame-gap", "1"}, {"frame-margin", "1"}},
         "Picture of 10 x 8 pixels is not a whole number of 4 x 2 frames with a 1-pixel gap and "
         "a 1-pixel margin"},
        // the margins take the whole sheet
        {{{"frames", "1x1"}, {"frame-margin", "5"}},
         "Picture of 10 x 8 pixels is not a whole number of 1 x 1 frames with a 5-pixel margin"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.refusal);
        expectdumped(c.refusal, picture, c.options);
    }
}

TEST(frames, turnandflipeachframe)
{
    // 012/345 in a 4-bit bitmap and an 8-bit one, and as colours: red green blue / white
    // black 0x12abff, whose RGB565 words are f800 07e0 001f / ffff 0000 155f.
    const std::string fourbit = makebitmap(3, {"012", "345"}, formof(4));
    const std::string eightbit = makebitmap(3, {"012", "345"}, formof(8));
    pngform rgb;
    rgb.colourtype = 2;
    const std::string colours = makepng(3,
                                        {colourrow({0xffff0000, 0xff00ff00, 0xff0000ff}, 2, 8),
                                         colourrow({0xffffffff, 0xff000000, 0xff12abff}, 2, 8)},
                                        rgb);
    const struct {
        optionlist turn;
        const char *size;      // the "#define" lines
        const char *indices;   // 4-bit indices, not inverted
        const char *eightbits; // 8-bit indices
        const char *rgb565;    // the colours
    } cases[] = {
        {{{"rotate", "90"}},
         "#define WIDTH 2\n#define HEIGHT 3\n",
         "0x30,0x41,0x52,",
         "0x03,0x00,0x04,0x01,0x05,0x02,",
         "0xffff,0xf800,0x0000,0x07e0,0x155f,0x001f,"},
        {{{"rotate", "180"}},
         "#define WIDTH 3\n#define HEIGHT 2\n",
         "0x54,0x32,0x10,",
         "0x05,0x04,0x03,0x02,0x01,0x00,",
         "0x155f,0x0000,0xffff,0x001f,0x07e0,0xf800,"},
        {{{"rotate", "270"}},
         "#define WIDTH 2\n#define HEIGHT 3\n",
         "0x25,0x14,0x03,",
         "0x02,0x05,0x01,0x04,0x00,0x03,",
         "0x001f,0x155f,0x07e0,0x0000,0xf800,0xffff,"},
        {{{"flip", "horizontal"}},
         "#define WIDTH 3\n#define HEIGHT 2\n",
         "0x21,0x05,0x43,",
         "0x02,0x01,0x00,0x05,0x04,0x03,",
         "0x001f,0x07e0,0xf800,0x155f,0x0000,0xffff,"},
        {{{"flip", "vertical"}},
         "#define WIDTH 3\n#define HEIGHT 2\n",
         "0x34,0x50,0x12,",
         "0x03,0x04,0x05,0x00,0x01,0x02,",
         "0xffff,0x0000,0x155f,0xf800,0x07e0,0x001f,"},
        // turned 30/41/52, then mirrored
        {{{"rotate", "90"}, {"flip", "horizontal"}},
         "#define WIDTH 2\n#define HEIGHT 3\n",
         "0x03,0x14,0x25,",
         "0x00,0x03,0x01,0x04,0x02,0x05,",
         "0xf800,0xffff,0x07e0,0x0000,0x001f,0x155f,"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.turn.front().first + "=" + c.turn.front().second +
                     (c.turn.size() > 1 ? " and a flip" : ""));
        expectdumped(std::string(c.size) + "char bitmap[] = {\n" + c.indices + "};\n", fourbit,
                     with(c.turn, {{"no-invert", ""}}));
        expectdumped(std::string(c.size) + "char bitmap[] = {\n" + c.eightbits + "};\n", eightbit,
                     with(c.turn, {{"no-invert", ""}, {"bits", "8"}}));
        expectdumped(std::string(c.size) + "unsigned short bitmap[] = {\n" + c.rgb565 + "};\n",
                     colours, with(c.turn, {{"colour", "rgb565"}}));
    }
}

TEST(frames, turnthecellsofasheet)
{
    // Each cell turned on its own: 012/345 becomes 30/41/52.
    expectdumped("#define WIDTH 2\n#define HEIGHT 3\n#define FRAMES 4\nchar bitmap[FRAMES][3] = {\n"
                 "{\n0x30,0x41,0x52,},\n{\n0x96,0xa7,0xb8,},\n{\n0xfc,0x0d,0x1e,},\n"
                 "{\n0x52,0x63,0x74,},\n};\n",
                 sheet(), with(sheetcells, {{"no-invert", ""}, {"rotate", "90"}}));
}

TEST(frames, thresholdlightspixelsfromitslightness)
{
    // Grey samples of lightness 0, 1, 127, 128, 254 and 255.
    pngform grey;
    grey.colourtype = 0;
    const std::string picture = makepng(6, {std::string("\x00\x01\x7f\x80\xfe\xff", 6)}, grey);
    const struct {
        const char *threshold;
        const char *lit; // the byte of the 6 pixels, lit 1
    } cases[] = {
        {nullptr, "0x1c"}, // from 128, as the levels round
        {"128", "0x1c"},   {"0", "0xfc"}, {"1", "0x7c"}, {"255", "0x04"}, {"254", "0x0c"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.threshold ? c.threshold : "none");
        optionlist options = {{"bits", "1"}, {"grey", ""}, {"no-invert", ""}};
        if (c.threshold)
            options.emplace_back("threshold", c.threshold);
        expectdumped(std::string("#define WIDTH 6\n#define HEIGHT 1\nchar bitmap[] = {\n") + c.lit +
                         ",};\n",
                     picture, options);
    }
}

TEST(frames, arduboyspritesputthesizefirstandeachframeafterthelast)
{
    // Two 8 x 8 frames, lit where white: a diagonal from the top left, and the top row.
    bitmapform form = formof(1);
    form.colours = {0x000000, 0xffffff};
    const std::string sprite =
        makebitmap(16,
                   {"1000000011111111", "0100000000000000", "0010000000000000", "0001000000000000",
                    "0000100000000000", "0000010000000000", "0000001000000000", "0000000100000000"},
                   form);
    // A page's byte a column, its lowest bit the top row.
    const std::string expected =
        "#define WIDTH 8\n#define HEIGHT 8\n#define FRAMES 2\nchar bitmap[] = {\n"
        "0x08,0x08,0x01,0x02,0x04,0x08,0x10,0x20,\n"
        "0x40,0x80,0x01,0x01,0x01,0x01,0x01,0x01,\n"
        "0x01,0x01,};\n";
    expectdumped(expected, sprite, {{"for", "arduboy"}, {"frames", "8x8"}});
    expectdumped(expected, sprite,
                 {{"bits", "1"},
                  {"pages", ""},
                  {"grey", ""},
                  {"no-invert", ""},
                  {"size-first", ""},
                  {"frames", "8x8"}});
    // One picture: its size, then its pages.
    expectdumped("#define WIDTH 16\n#define HEIGHT 8\nchar bitmap[] = {\n"
                 "0x10,0x08,0x01,0x02,0x04,0x08,0x10,0x20,\n"
                 "0x40,0x80,0x01,0x01,0x01,0x01,0x01,0x01,\n"
                 "0x01,0x01,};\n",
                 sprite, {{"for", "arduboy"}});
    const std::string wide = makebitmap(256, {std::string(256, '0')}, form);
    expectdumped("Picture of 256 x 1 pixels is too large for --size-first: a side takes one byte, "
                 "at most 255",
                 wide, {{"for", "arduboy"}});
}

TEST(frames, onepaletteofalltheframesinfirstappearance)
{
    // A sheet of two 1 x 2 cells of colours: A B on the top row, C D under them. The
    // frames are A C and B D: the palette of first appearance over the frames is
    // A C B D, where the sheet's rows would give A B C D.
    pngform rgb;
    rgb.colourtype = 2;
    const optionlist cells = {{"frames", "1x2"}};
    expectdumped("#define WIDTH 1\n#define HEIGHT 2\n#define FRAMES 2\nchar bitmap[FRAMES][1] = {\n"
                 "{\n0x10,},\n{\n0xb0,},\n};\n"
                 "char bitmap_palette[] = {\n0x10,0x20,0x30,0x70,0x80,0x90,0x40,0x50,\n"
                 "0x60,0xa0,0xb0,0xc0,};\n",
                 makepng(2,
                         {colourrow({0xff102030, 0xff405060}, 2, 8),
                          colourrow({0xff708090, 0xffa0b0c0}, 2, 8)},
                         rgb),
                 with(cells, {{"bits", "2"}, {"no-invert", ""}, {"palette", "rgb888"}}));
}

TEST(frames, alphaofeachframe)
{
    // The same sheet, B transparent: A C and B D as RGB332 (000 001 00, 011 100 10;
    // the background's black, 101 101 11) with a 1-bit alpha of their own, an array
    // of frames too.
    pngform rgba;
    rgba.colourtype = 6;
    const std::string picture = makepng(
        2, {colourrow({0xff102030, 0x00405060}, 6, 8), colourrow({0xff708090, 0xffa0b0c0}, 6, 8)},
        rgba);
    const optionlist cells = {{"frames", "1x2"}};
    expectdumped("#define WIDTH 1\n#define HEIGHT 2\n#define FRAMES 2\nchar bitmap[FRAMES][2] = {\n"
                 "{\n0x04,0x72,},\n{\n0x00,0xb7,},\n};\n"
                 "char bitmap_alpha[FRAMES][2] = {\n{\n0x80,0x80,},\n{\n0x00,0x80,},\n};\n",
                 picture, with(cells, {{"colour", "rgb332"}, {"alpha", "1"}}));
    // After the pixels, in each frame's own array.
    expectdumped("#define WIDTH 1\n#define HEIGHT 2\n#define FRAMES 2\nchar bitmap[FRAMES][4] = {\n"
                 "{\n0x04,0x72,0x80,0x80,},\n{\n0x00,0xb7,0x00,0x80,},\n};\n",
                 picture, with(cells, {{"colour", "rgb332"}, {"alpha", "1"}, {"alpha-after", ""}}));
}

TEST(frames, adescriptoreachframeandanarrayoftheiraddresses)
{
    pngform rgb;
    rgb.colourtype = 2;
    const std::string picture = makepng(2, {colourrow({0xffff0000, 0xff00ff00}, 2, 8)}, rgb);
    const std::string data = "#define WALK_WIDTH 1\n#define WALK_HEIGHT 1\n#define WALK_FRAMES 2\n"
                             "const uint8_t walk_map[WALK_FRAMES][2] = {\n"
                             "{\n0x00,0xf8,},\n{\n0xe0,0x07,},\n};\n";
    expectdumped("#include \"lvgl.h\"\n\n" + data +
                     "const lv_image_dsc_t walk_0 = {\n"
                     "    {LV_IMAGE_HEADER_MAGIC, LV_COLOR_FORMAT_RGB565, 0, 1, 1, 2, 0}, "
                     "/* magic, cf, flags, w, h, stride */\n"
                     "    2, /* data_size */\n    walk_map[0],\n};\n"
                     "const lv_image_dsc_t walk_1 = {\n"
                     "    {LV_IMAGE_HEADER_MAGIC, LV_COLOR_FORMAT_RGB565, 0, 1, 1, 2, 0}, "
                     "/* magic, cf, flags, w, h, stride */\n"
                     "    2, /* data_size */\n    walk_map[1],\n};\n"
                     "const lv_image_dsc_t *walk_frames[WALK_FRAMES] = {\n"
                     "    &walk_0,\n    &walk_1,\n};\n",
                 picture, {{"for", "lvgl9-rgb565"}, {"frames", "1x1"}, {"name", "walk"}});
    expectdumped(
        "#include \"lvgl.h\"\n\n" + data +
            "const lv_img_dsc_t walk_0 = {\n"
            "    {LV_IMG_CF_TRUE_COLOR, 0, 0, 1, 1}, /* cf, always_zero, reserved, w, h */\n"
            "    2, /* data_size */\n    walk_map[0],\n};\n"
            "const lv_img_dsc_t walk_1 = {\n"
            "    {LV_IMG_CF_TRUE_COLOR, 0, 0, 1, 1}, /* cf, always_zero, reserved, w, h */\n"
            "    2, /* data_size */\n    walk_map[1],\n};\n"
            "const lv_img_dsc_t *walk_frames[WALK_FRAMES] = {\n"
            "    &walk_0,\n    &walk_1,\n};\n",
        picture, {{"for", "lvgl8-rgb565"}, {"frames", "1x1"}, {"name", "walk"}});
}

TEST(frames, eachframeisdithereditsownway)
{
    // Two cells of the same mid grey, a row of 4 pixels each: each frame dithered as
    // the first, 128 lit (-127 on, 7/16 of it -55); 128 - 55 = 73 dark (+31); 159 lit
    // (-42); 86 dark. Without a fresh start the second frame would take the 5/16 and
    // more that the first one's row hands down: 128 - 39 - ... dark.
    pngform grey;
    grey.colourtype = 0;
    const std::string picture = makepng(8, {std::string(8, '\x80')}, grey);
    expectdumped("#define WIDTH 4\n#define HEIGHT 1\n#define FRAMES 2\nchar bitmap[FRAMES][1] = {\n"
                 "{\n0xa0,},\n{\n0xa0,},\n};\n",
                 picture, {{"for", "adafruit-gfx"}, {"dither", ""}, {"frames", "4x1"}});
    // Colours: two frames of a row of 2 pixels of 0x858585 each, channel by channel:
    // red and blue 133 to 5 bits (steps of 8) 128, 5 on, 7/16 of it 2: 135, 128 again;
    // green to 6 bits (steps of 4) 132 twice. Carried on, the second frame's second
    // pixel would take 136 red.
    pngform rgb;
    rgb.colourtype = 2;
    const std::vector<std::uint32_t> row(2, 0xff858585);
    expectdumped("#define WIDTH 2\n#define HEIGHT 1\n#define FRAMES 2\nunsigned short "
                 "bitmap[FRAMES][2] = {\n{\n0x8430,0x8430,},\n{\n0x8430,0x8430,},\n};\n",
                 makepng(2, {colourrow(row, 2, 8), colourrow(row, 2, 8)}, rgb),
                 {{"colour", "rgb565"}, {"dither", ""}, {"frames", "2x1"}});
}

TEST(frames, turnapicturelargerthanablockofrows)
{
    // 131 x 70 pixels of 4 bits, pixel x, y being (x + 3 y) % 16 (more than a block of
    // 128 rows and a tile of 64 once turned sideways, at odd and even columns), turned
    // each way and written a byte a pixel. The expected text is laid out here from each
    // turn's own formula.
    const int width = 131, height = 70;
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x)
            row += "0123456789abcdef"[(x + 3 * y) % 16];
        rows.push_back(row);
    }
    const std::string picture = makebitmap(width, rows, formof(4));
    const auto pixel = [&](int x, int y) { return (x + 3 * y) % 16; };
    const struct {
        optionlist turn;
        bool sideways;
        int (*x)(int, int, int, int); // of the picture, for x, y of the turned one, and w, h
        int (*y)(int, int, int, int);
    } cases[] = {
        {{{"rotate", "90"}},
         true,
         [](int, int y, int, int) { return y; },
         [](int x, int, int, int h) { return h - 1 - x; }},
        {{{"rotate", "270"}},
         true,
         [](int, int y, int w, int) { return w - 1 - y; },
         [](int x, int, int, int) { return x; }},
        {{{"rotate", "180"}},
         false,
         [](int x, int, int w, int) { return w - 1 - x; },
         [](int, int y, int, int h) { return h - 1 - y; }},
        {{{"flip", "horizontal"}},
         false,
         [](int x, int, int w, int) { return w - 1 - x; },
         [](int, int y, int, int) { return y; }},
        {{{"rotate", "90"}, {"flip", "vertical"}},
         true,
         [](int, int y, int w, int) { return w - 1 - y; },
         [](int x, int, int, int h) { return h - 1 - x; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.turn.front().second + (c.turn.size() > 1 ? " and flipped" : ""));
        const int turnedwidth = c.sideways ? height : width;
        const int turnedheight = c.sideways ? width : height;
        std::string text = "#define WIDTH " + std::to_string(turnedwidth) + "\n#define HEIGHT " +
                           std::to_string(turnedheight) + "\nchar bitmap[] = {\n";
        int entries = 0;
        for (int y = 0; y < turnedheight; ++y)
            for (int x = 0; x < turnedwidth; ++x) {
                char entry[8];
                std::snprintf(entry, sizeof entry, "0x%02x,",
                              pixel(c.x(x, y, width, height), c.y(x, y, width, height)));
                text += entry + std::string(++entries % 8 == 0 ? "\n" : "");
            }
        expectdumped(text + "};\n", picture, with(c.turn, {{"bits", "8"}, {"no-invert", ""}}));
        // One frame of 129 x 68 a pixel in from the edges: from an odd column.
        const int cellwidth = 129, cellheight = 68;
        const int framewidth = c.sideways ? cellheight : cellwidth;
        const int frameheight = c.sideways ? cellwidth : cellheight;
        text = "#define WIDTH " + std::to_string(framewidth) + "\n#define HEIGHT " +
               std::to_string(frameheight) + "\n#define FRAMES 1\nchar bitmap[FRAMES][" +
               std::to_string(framewidth * frameheight) + "] = {\n{\n";
        entries = 0;
        for (int y = 0; y < frameheight; ++y)
            for (int x = 0; x < framewidth; ++x) {
                char entry[8];
                std::snprintf(entry, sizeof entry, "0x%02x,",
                              pixel(1 + c.x(x, y, cellwidth, cellheight),
                                    1 + c.y(x, y, cellwidth, cellheight)));
                text += entry + std::string(++entries % 8 == 0 ? "\n" : "");
            }
        expectdumped(
            text + "},\n};\n", picture,
            with(c.turn,
                 {{"bits", "8"}, {"no-invert", ""}, {"frames", "129x68"}, {"frame-margin", "1"}}));
    }
}
