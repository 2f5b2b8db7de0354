// nibdump tests: the forms that display libraries and consoles read: bit order in a
// byte, grey levels from colours, palettes in each format, tiles, and the targets by
// name; each text written out by hand, from every stored form that holds the indices.
#include "options.h"
#include "testconvert.h"

#include <gtest/gtest.h>

namespace {

// Written as red, green, blue from the highest byte down, the order that the palette texts below
// depend on: red comes out as 0xff,0x00,0x00 in rgb888, as 0xf800 in rgb565 and as 0x001f in
// bgr555, where it takes the low bits.
const std::uint32_t black = 0x000000, white = 0xffffff, red = 0xff0000, blue = 0x0000ff;

// The text of a picture of the size given whose entries are those written out, and a
// palette's array after it if one is given.
std::string textof(int width, int height, const std::string &entries,
                   const std::string &palette = "")
{
    // The entries go between the braces as they are given, so the line feed after each eighth
    // entry is the caller's to write, also where the eighth is the last. A palette placed first
    // shares the count: its 12 bytes fill one line and half of the next, and the pixels carry on
    // there. The array is a char array called bitmap, since the cases choose no name or type; a
    // separate palette brings its own declaration.
    return "#define WIDTH " + std::to_string(width) + "\n#define HEIGHT " + std::to_string(height) +
           "\nchar bitmap[] = {\n" + entries + "};\n" + palette;
}

// The pixel form that options ask for, as the command line parses them.
pixelform formof(const std::vector<std::pair<std::string, std::string>> &options)
{
    // Starts from the defaults, so whatever a case leaves out keeps its default: 4 bits a pixel,
    // and inverted unless no-invert or a target says otherwise.
    dumpsettings settings;
    // Option names stand without their leading dashes, and an option that takes no value has an
    // empty one.
    const toolrequest request = {{"picture.bmp"}, options, nameform::utf8, {}};
    // An empty message means that the options were accepted. EXPECT is needed here, as ASSERT
    // returns without a value and so can't be used in a function that returns one; after a refusal
    // the case still runs, with the settings as they were left.
    EXPECT_EQ("", dumpsettingsfor(request, settings));
    // Only the form goes on to the conversion.
    return settings.form;
}

// One set of options and the text it must give, the same for each way the picture is stored.
struct formcase {
    const char *name;
    // Pairs in a list, so that the options reach the parser in the order written.
    std::vector<std::pair<std::string, std::string>> options;
    // Worked out by hand, fill bits included. For grey of 2 bits, the rows 012, 321, 030 have
    // levels 0 3 1, 0 1 3, 0 0 0; without row-aligned they run on across bytes, giving 0x34, 0x70,
    // 0x00. Inverting flips the fill too, hence 0xcb, 0x8f, 0xff.
    std::string text; // whole, for the picture's size
};

// One drawing with the forms it is written in. The height has no field: it is the number of rows,
// and each text must repeat it and the width.
struct picturecase {
    const char *name;
    // Must equal the length of each string in rows.
    int width;
    std::vector<std::string> rows; // top row first, a hex digit a pixel
    // Goes by the highest digit in rows: 1 for digits up to 1, 2 for digits up to 3. Digits up to
    // 7 need three bits, so that picture takes 4, the next stored depth.
    int leastbits;                 // of the stored forms that hold the indices
    // Entry i is the colour of index i. Left empty where the forms use indices alone; grey levels,
    // palettes and targets need it filled. Two pictures below swap both their digits and their
    // colours, so their index bytes are opposite while the targets' bytes agree.
    std::vector<std::uint32_t> colours;
    // In pages a byte is a column of eight pixels, the top one in the lowest bit: in the
    // white-first picture column 0 is dark, light, dark, so ssd1306 gives 0x02. Tiles are written
    // whole, left to right and then down: 8 x 2 tiles of the 16 x 4 picture start with 0x80,0x40
    // from the left tile, then 0xff,0x01 from the right.
    std::vector<formcase> forms;
};

// Lightness: black 0, white 255, red 76, blue 29. Grey levels of 1 bit: 0, 1, 0, 0; of
// 2 bits: 0, 3, 1, 0; of 4 bits: 0, 15, 4, 2; of 8 bits: 0, 255, 76 (0x4c), 29 (0x1d).
const picturecase picturecases[] = {
    {"four colours, width 3, height 3",
     3,
     {"012", "321", "030"},
     2,
     {black, white, red, blue},
     {
         {"grey, 1 bit",
          {{"grey", ""}, {"bits", "1"}, {"no-invert", ""}},
          textof(3, 3, "0x44,0x00,")},
         {"grey, 2 bits",
          {{"grey", ""}, {"bits", "2"}, {"no-invert", ""}},
          textof(3, 3, "0x34,0x70,0x00,")},
         {"grey, 2 bits, inverted", {{"grey", ""}, {"bits", "2"}}, textof(3, 3, "0xcb,0x8f,0xff,")},
         {"grey, 4 bits, aligned",
          {{"grey", ""}, {"no-invert", ""}, {"row-aligned", ""}},
          textof(3, 3, "0x0f,0x40,0x24,0xf0,0x02,0x00,")},
         {"grey, 8 bits",
          {{"grey", ""}, {"bits", "8"}, {"no-invert", ""}},
          textof(3, 3, "0x00,0xff,0x4c,0x1d,0x4c,0xff,0x00,0x1d,\n0x00,")},
         {"lsb first, 2 bits",
          {{"bits", "2"}, {"lsb-first", ""}, {"no-invert", ""}},
          textof(3, 3, "0xe4,0xc6,0x00,")},
         {"lsb first, 2 bits, aligned, inverted",
          {{"bits", "2"}, {"lsb-first", ""}, {"row-aligned", ""}},
          textof(3, 3, "0xdb,0xe4,0xf3,")},
         {"lsb first, 4 bits",
          {{"lsb-first", ""}, {"no-invert", ""}},
          textof(3, 3, "0x10,0x32,0x12,0x30,0x00,")},
         {"lsb first, 8 bits: as without it",
          {{"bits", "8"}, {"lsb-first", ""}, {"no-invert", ""}},
          textof(3, 3, "0x00,0x01,0x02,0x03,0x02,0x01,0x00,0x03,\n0x00,")},
         {"palette rgb888",
          {{"bits", "2"}, {"no-invert", ""}, {"palette", "rgb888"}},
          textof(3, 3, "0x1b,0x93,0x00,",
                 "char bitmap_palette[] = {\n"
                 "0x00,0x00,0x00,0xff,0xff,0xff,0xff,0x00,\n0x00,0x00,0x00,0xff,};\n")},
         {"palette rgb888, inverted: entry v the colour of index 3 - v",
          {{"bits", "2"}, {"palette", "rgb888"}},
          textof(3, 3, "0xe4,0x6c,0xff,",
                 "char bitmap_palette[] = {\n"
                 "0x00,0x00,0xff,0xff,0x00,0x00,0xff,0xff,\n0xff,0x00,0x00,0x00,};\n")},
         {"palette bgra8888",
          {{"bits", "2"}, {"no-invert", ""}, {"palette", "bgra8888"}},
          textof(3, 3, "0x1b,0x93,0x00,",
                 "char bitmap_palette[] = {\n"
                 "0x00,0x00,0x00,0xff,0xff,0xff,0xff,0xff,\n"
                 "0x00,0x00,0xff,0xff,0xff,0x00,0x00,0xff,\n};\n")},
         {"palette rgb565",
          {{"bits", "2"}, {"no-invert", ""}, {"palette", "rgb565"}},
          textof(3, 3, "0x1b,0x93,0x00,",
                 "unsigned short bitmap_palette[] = {\n0x0000,0xffff,0xf800,0x001f,};\n")},
         {"palette bgr555",
          {{"bits", "2"}, {"no-invert", ""}, {"palette", "bgr555"}},
          textof(3, 3, "0x1b,0x93,0x00,",
                 "unsigned short bitmap_palette[] = {\n0x0000,0x7fff,0x001f,0x7c00,};\n")},
         {"palette rgb565 of 16 entries: those the bitmap lacks black",
          {{"no-invert", ""}, {"palette", "rgb565"}},
          textof(3, 3, "0x01,0x23,0x21,0x03,0x00,",
                 "unsigned short bitmap_palette[] = {\n"
                 "0x0000,0xffff,0xf800,0x001f,0x0000,0x0000,0x0000,0x0000,\n"
                 "0x0000,0x0000,0x0000,0x0000,0x0000,0x0000,0x0000,0x0000,\n};\n")},
         {"palette first",
          {{"bits", "2"}, {"no-invert", ""}, {"palette", "rgb888"}, {"palette-first", ""}},
          textof(3, 3,
                 "0x00,0x00,0x00,0xff,0xff,0xff,0xff,0x00,\n"
                 "0x00,0x00,0x00,0xff,0x1b,0x93,0x00,")},
         {"palette first, pixels inverted and the palette's bytes not",
          {{"bits", "2"}, {"palette", "bgra8888"}, {"palette-first", ""}},
          textof(3, 3,
                 "0xff,0x00,0x00,0xff,0x00,0x00,0xff,0xff,\n"
                 "0xff,0xff,0xff,0xff,0x00,0x00,0x00,0xff,\n"
                 "0xe4,0x6c,0xff,")},
         {"lvgl-i2",
          {{"for", "lvgl-i2"}},
          textof(3, 3,
                 "0x00,0x00,0x00,0xff,0xff,0xff,0xff,0xff,\n"
                 "0x00,0x00,0xff,0xff,0xff,0x00,0x00,0xff,\n"
                 "0x18,0xe4,0x30,")},
         {"ssd1306", {{"for", "ssd1306"}}, textof(3, 3, "0x00,0x01,0x02,")},
         {"adafruit-gfx", {{"for", "adafruit-gfx"}}, textof(3, 3, "0x40,0x20,0x00,")},
         {"xbm", {{"for", "xbm"}}, textof(3, 3, "0xfd,0xfb,0xff,")},
         {"epaper", {{"for", "epaper"}}, textof(3, 3, "0x40,0x20,0x00,")},
         {"epaper-4grey", {{"for", "epaper-4grey"}}, textof(3, 3, "0x34,0x1c,0x00,")},
     }},
    {"two colours, white first, width 9",
     9,
     {"100000001", "011111110", "101010101"},
     1,
     {white, black},
     {
         {"indices",
          {{"bits", "1"}, {"row-aligned", ""}, {"no-invert", ""}},
          textof(9, 3, "0x80,0x80,0x7f,0x00,0xaa,0x80,")},
         {"ssd1306: lit where light",
          {{"for", "ssd1306"}},
          textof(9, 3, "0x02,0x05,0x01,0x05,0x01,0x05,0x01,0x05,\n0x02,")},
         {"adafruit-gfx: set where light",
          {{"for", "adafruit-gfx"}},
          textof(9, 3, "0x7f,0x00,0x80,0x80,0x55,0x00,")},
         {"xbm: set where dark, leftmost lowest",
          {{"for", "xbm"}},
          textof(9, 3, "0x01,0xff,0xfe,0xfe,0x55,0xff,")},
         {"epaper: 1 white", {{"for", "epaper"}}, textof(9, 3, "0x7f,0x00,0x80,0x80,0x55,0x00,")},
     }},
    {"the same picture, black first",
     9,
     {"011111110", "100000001", "010101010"},
     1,
     {black, white},
     {
         {"indices: the opposite bytes",
          {{"bits", "1"}, {"row-aligned", ""}, {"no-invert", ""}},
          textof(9, 3, "0x7f,0x00,0x80,0x80,0x55,0x00,")},
         {"ssd1306: the same bytes",
          {{"for", "ssd1306"}},
          textof(9, 3, "0x02,0x05,0x01,0x05,0x01,0x05,0x01,0x05,\n0x02,")},
         {"adafruit-gfx: the same bytes",
          {{"for", "adafruit-gfx"}},
          textof(9, 3, "0x7f,0x00,0x80,0x80,0x55,0x00,")},
         {"xbm: the same bytes", {{"for", "xbm"}}, textof(9, 3, "0x01,0xff,0xfe,0xfe,0x55,0xff,")},
     }},
    {"two colours, width 16, height 4",
     16,
     {"1000000011111111", "0100000000000001", "0010000010101010", "0001000001010101"},
     1,
     {},
     {
         {"tiles of 8 x 2",
          {{"bits", "1"}, {"tiles", "8x2"}, {"no-invert", ""}},
          textof(16, 4, "0x80,0x40,0xff,0x01,0x20,0x10,0xaa,0x55,\n")},
         {"tiles of 8 x 2, lsb first, inverted",
          {{"bits", "1"}, {"tiles", "8x2"}, {"lsb-first", ""}},
          textof(16, 4, "0xfe,0xfd,0x00,0x7f,0xfb,0xf7,0xaa,0x55,\n")},
         {"tiles of 16 x 4: rows as they stand",
          {{"bits", "1"}, {"tiles", "16x4"}, {"no-invert", ""}},
          textof(16, 4, "0x80,0xff,0x40,0x01,0x20,0xaa,0x10,0x55,\n")},
     }},
    {"sixteen colours, width 4, height 2",
     4,
     {"0123", "4567"},
     4,
     {},
     {
         {"tiles of 2 x 2, lsb first",
          {{"tiles", "2x2"}, {"lsb-first", ""}, {"no-invert", ""}},
          textof(4, 2, "0x10,0x54,0x32,0x76,")},
         {"tiles of 2 x 1, 8 bits",
          {{"bits", "8"}, {"tiles", "2x1"}, {"no-invert", ""}},
          textof(4, 2, "0x00,0x01,0x02,0x03,0x04,0x05,0x06,0x07,\n")},
         {"tiles of 2 x 2, 8 bits",
          {{"bits", "8"}, {"tiles", "2x2"}, {"no-invert", ""}},
          textof(4, 2, "0x00,0x01,0x04,0x05,0x02,0x03,0x06,0x07,\n")},
     }},
    {"two colours, width 4, height 16, in pages",
     4,
     {"1000", "0100", "0010", "0001", "1000", "0100", "0010", "0001", "0001", "0010", "0100",
      "1000", "0001", "0010", "0100", "1000"},
     1,
     {black, white},
     {
         {"pages",
          {{"bits", "1"}, {"pages", ""}, {"no-invert", ""}},
          textof(4, 16, "0x11,0x22,0x44,0x88,0x88,0x44,0x22,0x11,\n")},
         {"pages in tiles of 2 x 16",
          {{"bits", "1"}, {"pages", ""}, {"tiles", "2x16"}, {"no-invert", ""}},
          textof(4, 16, "0x11,0x22,0x88,0x44,0x44,0x88,0x22,0x11,\n")},
         {"pages in tiles of 2 x 8: as pages",
          {{"bits", "1"}, {"pages", ""}, {"tiles", "2x8"}, {"no-invert", ""}},
          textof(4, 16, "0x11,0x22,0x44,0x88,0x88,0x44,0x22,0x11,\n")},
         {"ssd1306 in tiles of 2 x 16",
          {{"for", "ssd1306"}, {"tiles", "2x16"}},
          textof(4, 16, "0x11,0x22,0x88,0x44,0x44,0x88,0x22,0x11,\n")},
     }},
};

// Runs each picture through each of its stored forms and each set of options, expecting a text
// that depends on the indices and colours and not on how the bitmap stored them.
TEST(writepicture, writeseachdisplayformfromeverystoredform)
{
    for (const picturecase &picture : picturecases) {
        // Each item pairs a name, used in messages, with the bitmap to convert.
        for (const auto &stored :
             storedforms(picture.width, picture.rows, picture.leastbits, picture.colours)) {
            for (const formcase &c : picture.forms) {
                // Lasts for one pass of the loop, and so also labels a refusal reported from
                // within formof.
                SCOPED_TRACE(std::string(picture.name) + ", stored " + stored.first + ", " +
                             c.name);
                // Compares the whole text, so a wrong line break or size macro fails as a wrong
                // byte does. A mismatch doesn't stop the remaining combinations.
                EXPECT_EQ(c.text, convertbitmap(stored.second, formof(c.options)));
            }
        }
    }
}

} // namespace
