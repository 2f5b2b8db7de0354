// nibdump tests: the forms that display libraries and consoles read: bit order in a
// byte, grey levels from colours, palettes in each format, tiles, and the targets by
// name; each text written out by hand, from every stored form that holds the indices.
#include "nibdump/options.h"
#include "nibdump/testconvert.h"

#include <gtest/gtest.h>

namespace {

// Converts small bitmaps to text with convertbitmap and checks the text in two ways. Tables of
// pictures and forms hold whole texts written by hand, compared for each stored form that
// storedforms gives. Larger pictures are read back instead: arraysof takes the numbers out of the
// text, readback finds each pixel by its own layout formula, and valueof and entryof work out what
// should stand there. For both, formof turns command-line options into a pixel form. A further
// test covers how many entries of a bitmap's colour table count.
const std::uint32_t black = 0x000000, white = 0xffffff, red = 0xff0000, blue = 0x0000ff;

// The text of a picture of the size given whose entries are those written out, and a
// palette's array after it if one is given.
std::string textof(int width, int height, const std::string &entries,
                   const std::string &palette = "")
{
    // Nothing is put between the entries and "};", so the entries carry their own line feeds. A
    // line feed follows every eighth entry: eight entries end in "\n" before the brace, while nine
    // leave the last one on the same line as the brace.
    return "#define WIDTH " + std::to_string(width) + "\n#define HEIGHT " + std::to_string(height) +
           "\nchar bitmap[] = {\n" + entries + "};\n" + palette;
}

// The pixel form that options ask for, as the command line parses them.
pixelform formof(const std::vector<std::pair<std::string, std::string>> &options)
{
    // The options go through the parser of the command line, so a case also covers what a target's
    // name stands for. An option that is refused fails the expectation here, but the form is still
    // returned and the test goes on.
    dumpsettings settings;
    const toolrequest request = {{"picture.bmp"}, options, nameform::utf8, {}};
    EXPECT_EQ("", dumpsettingsfor(request, settings));
    return settings.form;
}

// One way of writing a picture. An option is a name without its dashes and a value, which is empty
// for a switch such as "no-invert".
struct formcase {
    const char *name;
    std::vector<std::pair<std::string, std::string>> options;
    // Padding is part of it. Indices 0 1 2 3, 2 1 0 3, 0 at 2 bits give 0x1b, 0x93, 0x00; inverted
    // they give 0xe4, 0x6c, 0xff, the unused bits of the last byte set as well.
    std::string text; // whole, for the picture's size
};

// A picture and the forms it is written in. Its height is the number of rows, which has to agree
// with the height given to textof in each form's text.
struct picturecase {
    const char *name;
    int width;
    std::vector<std::string> rows; // top row first, a hex digit a pixel
    // It has to hold the highest index in the rows: 2 for indices up to 3, 4 for indices up to 7.
    int leastbits;                 // of the stored forms that hold the indices
    // In the order of the indices. It is left empty where the forms write bare indices, with
    // neither grey levels nor a palette, since the text does not depend on the colours then.
    std::vector<std::uint32_t> colours;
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

// Each form's expected text is the same whichever way the bitmap was stored, so a difference
// between stored forms shows a fault in reading and one common to them all a fault in writing.
TEST(writepicture, writeseachdisplayformfromeverystoredform)
{
    for (const picturecase &picture : picturecases) {
        for (const auto &stored :
             storedforms(picture.width, picture.rows, picture.leastbits, picture.colours)) {
            for (const formcase &c : picture.forms) {
                // The three loops share one comparison, so the trace names the picture, the stored
                // form and the case that failed.
                SCOPED_TRACE(std::string(picture.name) + ", stored " + stored.first + ", " +
                             c.name);
                EXPECT_EQ(c.text, convertbitmap(stored.second, formof(c.options)));
            }
        }
    }
}

// The colour table after each information header: 3-byte entries after an OS/2 1.x
// header, as many as lie before the pixel array where the header can't count them, as
// many as it counts where it can; an index past them is black.
TEST(readbitmap, takesthecolourtableofeachheader)
{
    // Grey of 8 bits makes each table entry visible as one byte, its lightness: red 0x4c, white
    // 0xff, blue 0x1d and black 0x00.
    const pixelform grey8 = formof({{"grey", ""}, {"bits", "8"}, {"no-invert", ""}});
    // The sizes of the information headers: the table's entries take 3 bytes each after the one of
    // 12 bytes, and 4 after the other two.
    for (const std::uint32_t infosize : {12U, 16U, 40U}) {
        SCOPED_TRACE(infosize);
        // The leading :: picks the helper declared outside this unnamed namespace, which takes the
        // bits of a pixel and a header size; the formof above takes options.
        bitmapform stored = ::formof(4, infosize);
        // Three colours for four indices: the row "0123" uses index 3, which lies past the table
        // and has to come out as 0x00.
        stored.colours = {red, white, blue};
        EXPECT_EQ(textof(4, 1, "0x4c,0xff,0x1d,0x00,"),
                  convertbitmap(makebitmap(4, {"0123"}, stored), grey8));
    }
    // A header that counts 2 colours before a table of 4.
    bitmapform stored = ::formof(4);
    // White throughout, so that an entry read beyond the header's count would show as 0xff where
    // black is expected.
    stored.colours = {white, white, white, white};
    std::string bitmap = makebitmap(4, {"0123"}, stored);
    // The count of colours lies 32 bytes into the 40-byte information header, which follows the
    // 14-byte file header: 14 + 32 = 46. It is changed in the finished file, so that the four
    // entries stay in place while the header counts two.
    setfield(bitmap, 46, 2);
    // Indices 0 and 1 are within the count and white; 2 and 3 are past it and black, although
    // white entries stand there in the file.
    EXPECT_EQ(textof(4, 1, "0xff,0xff,0x00,0x00,"), convertbitmap(bitmap, grey8));
    // The same count holds for a palette that is written out: its last two entries are 0x0000,
    // while the pixels keep their indices, 00 01 10 11 = 0x1b.
    EXPECT_EQ(
        textof(4, 1, "0x1b,",
               "unsigned short bitmap_palette[] = {\n0xffff,0xffff,0x0000,0x0000,};\n"),
        convertbitmap(bitmap, formof({{"bits", "2"}, {"no-invert", ""}, {"palette", "rgb565"}})));
}

// The numbers of each array of a text, in their order: the picture's, then its palette's.
std::vector<std::vector<unsigned int>> arraysof(const std::string &text)
{
    // Works on the text alone, with no knowledge of the form, so a palette written in front of the
    // pixels comes back as part of their array.
    std::vector<std::vector<unsigned int>> arrays;
    // An array starts at its "[] = {" and line feed, which the #define lines lack, so the width
    // and height are not taken for entries.
    for (std::size_t open = 0; (open = text.find("[] = {\n", open)) != std::string::npos;) {
        const std::size_t close = text.find("};", open);
        std::vector<unsigned int> numbers;
        // When no "0x" is left, find returns npos, the largest value, which also ends the loop.
        // stoul stops at the comma, so two and four digits are read alike.
        for (std::size_t at = text.find("0x", open); at < close; at = text.find("0x", at + 2))
            numbers.push_back(
                static_cast<unsigned int>(std::stoul(text.substr(at + 2), nullptr, 16)));
        arrays.push_back(numbers);
        // The search goes on from the end of this array; starting again at the same opening would
        // find it for ever.
        open = close;
    }
    return arrays;
}

// The value written for the pixel at x, y of a picture width pixels wide, read back
// from bytes as the layout of form is documented: where its byte lies (run on, rows
// aligned, pages, tiles), which of its bits hold it, inverted or not.
unsigned int readback(const std::vector<unsigned int> &bytes, const pixelform &form, int width,
                      int x, int y)
{
    // The mask is also the highest value of a pixel: 3 for 2 bits.
    const unsigned int bits = form.bits, mask = (1U << bits) - 1;
    std::size_t byte = 0;
    unsigned int shift = 0;
    // In pages a byte holds 8 rows of one column, the top row in the lowest bit. At width 16, the
    // pixel at x 3, y 10 is in byte 1 * 16 + 3 = 19, bit 2.
    if (form.pages) {
        std::size_t column = static_cast<std::size_t>(y / 8) * width + x;
        if (form.tiles.any()) {
            const int tw = static_cast<int>(form.tiles.width),
                      th = static_cast<int>(form.tiles.height);
            // Tiles are counted from left to right and then down, and each holds its own pages.
            // With tiles of 8 x 16 at width 16, the pixel at x 9, y 10 is in tile 1, page 1,
            // column 1: byte 16 + 8 + 1 = 25.
            const std::size_t tile = static_cast<std::size_t>(y / th) * (width / tw) + x / tw;
            column = tile * tw * (th / 8) + static_cast<std::size_t>((y % th) / 8) * tw + x % tw;
        }
        byte = column;
        // Tiles do not change the bit, as long as their height is a multiple of 8 and each starts
        // at the top of a page.
        shift = y % 8;
    } else {
        std::size_t bit = 0;
        if (form.tiles.any()) {
            const int tw = static_cast<int>(form.tiles.width),
                      th = static_cast<int>(form.tiles.height);
            // Pixels run on through a tile and from one tile to the next. With tiles of 4 x 2 at 2
            // bits and width 16, the pixel at x 5, y 3 is pixel 5 of tile 5: bit (5 * 8 + 5) * 2 =
            // 90.
            const std::size_t tile = static_cast<std::size_t>(y / th) * (width / tw) + x / tw;
            bit = (tile * tw * th + static_cast<std::size_t>(y % th) * tw + x % tw) * bits;
        } else if (form.rowaligned) {
            // Rounded up to whole bytes: a row of 9 pixels of 1 bit takes 16 bits, the last 7
            // unused.
            const std::size_t rowbits = (static_cast<std::size_t>(width) * bits + 7) / 8 * 8;
            bit = static_cast<std::size_t>(y) * rowbits + static_cast<std::size_t>(x) * bits;
        } else {
            // With no alignment a row starts at the bit after the last one's end, which may be
            // inside a byte.
            bit = (static_cast<std::size_t>(y) * width + x) * bits;
        }
        byte = bit / 8;
        // The leftmost pixel is in the highest bits unless the form puts it in the lowest. For 2
        // bits at bit 90, byte 11, the offset is 2: a shift of 2 with lsbfirst, otherwise 8 - 2 -
        // 2 = 4. No pixel crosses a byte, as its bits divide 8.
        shift = form.lsbfirst ? bit % 8 : 8 - bits - bit % 8;
    }
    // at() throws past the end, so an array that is too short fails the test instead of reading
    // stray memory.
    const unsigned int value = bytes.at(byte) >> shift & mask;
    // Undoes the complement, so callers compare with the plain value whether or not the form is
    // inverted.
    return form.invert ? mask - value : value;
}

// The value that a pixel of index and its colour takes: its grey level, or its index.
unsigned int valueof(unsigned int index, std::uint32_t colour, const pixelform &form)
{
    // An index is written as it stands. Inversion plays no part here, since readback has already
    // undone it.
    if (!form.grey)
        return index;
    const unsigned int r = colour >> 16, g = colour >> 8 & 0xff, b = colour & 0xff;
    // The weights add up to 1000 and the 500 rounds to the nearest: blue 0x0000ff gives (114 * 255
    // + 500) / 1000 = 29.
    const unsigned int light = (299 * r + 587 * g + 114 * b + 500) / 1000;
    // Scales 0 to 255 onto the levels of the form, again to the nearest: red's 76 at 2 bits gives
    // (76 * 3 + 127) / 255 = 1, blue's 29 gives 0.
    return (light * ((1U << form.bits) - 1) + 127) / 255;
}

// The palette entry of a colour as the format writes it: 3 or 4 bytes, or a number.
std::vector<unsigned int> entryof(std::uint32_t colour, paletteformat format)
{
    // Works the entry out here, without the program's own encoders, so that a mistake in those
    // can't also be in what is expected.
    const unsigned int r = colour >> 16, g = colour >> 8 & 0xff, b = colour & 0xff;
    switch (format) {
    case paletteformat::rgb888:
        return {r, g, b};
    case paletteformat::bgra8888:
        return {b, g, r, 0xff};
    case paletteformat::rgb565:
        // The low bits of each channel are dropped, not rounded: 0x102030 gives 2, 8 and 6, so
        // 0x1000 | 0x0100 | 0x0006 = 0x1106.
        return {(r >> 3) << 11 | (g >> 2) << 5 | b >> 3};
    case paletteformat::bgr555:
        // Blue is highest here: the same 0x102030 gives 6, 4 and 2, so 0x1800 | 0x0080 | 0x0002 =
        // 0x1882.
        return {(b >> 3) << 10 | (g >> 3) << 5 | r >> 3};
    case paletteformat::rgb332: // a colour format of pixels, not of palettes
    case paletteformat::bgr888:
    case paletteformat::none:
        break;
    }
    return {};
}

// A picture given by formulas instead of rows, so that what was stored and what is expected come
// from the same two functions. They are plain function pointers, so the lambdas in the table can't
// capture anything.
struct readbackpicture {
    const char *name;
    unsigned int colourcount;
    // Has to stay below colourcount, as the result is packed into a stored pixel without a mask.
    unsigned int (*index)(int x, int y);
    std::uint32_t (*colour)(unsigned int index);
};

// The indices depend on x and y in different ways, so that rows taken for columns, or tiles in the
// wrong order, give other values. The colours differ in their three channels, which shows channels
// that are swapped.
const readbackpicture readbackpictures[] = {
    {"2 colours", 2,
     [](int x, int y) { return static_cast<unsigned int>((x * y + x / 3) % 5 == 0); },
     [](unsigned int i) { return i == 0 ? 0xf0e0d0U : 0x102030U; }},
    {"16 colours", 16,
     [](int x, int y) { return static_cast<unsigned int>((x * 3 + y * 5 + x * y) % 16); },
     [](unsigned int i) { return (i * 16 + 8) << 16 | (255 - i * 13) << 8 | (i * 7 % 256); }},
    {"256 colours", 256,
     [](int x, int y) { return static_cast<unsigned int>((x * 17 + y * 29) % 256); },
     [](unsigned int i) { return i << 16 | (255 - i) << 8 | (i * 3 % 256); }},
};

// Options as in formcase, at least one in each row, since the trace in the test reads the first. A
// second may add to a target, such as tiles to "ssd1306".
const std::vector<std::pair<std::string, std::string>> readbackforms[] = {
    {{"for", "ssd1306"}},
    {{"for", "adafruit-gfx"}},
    {{"for", "xbm"}},
    {{"for", "epaper"}},
    {{"for", "epaper-4grey"}},
    {{"for", "lvgl-i1"}},
    {{"for", "lvgl-i2"}},
    {{"for", "lvgl-i4"}},
    {{"for", "lvgl-i8"}},
    {{"for", "gba-4bpp"}},
    {{"for", "gba-8bpp"}},
    {{"for", "ssd1306"}, {"tiles", "8x16"}},
    {{"for", "xbm"}, {"tiles", "8x8"}},
    {{"bits", "2"}, {"lsb-first", ""}, {"tiles", "4x2"}},
    {{"grey", ""}, {"bits", "8"}, {"tiles", "2x4"}},
    {{"grey", ""}, {"lsb-first", ""}},
    {{"bits", "8"}, {"palette", "rgb565"}},
    {{"bits", "4"}, {"palette", "rgb888"}, {"palette-first", ""}, {"row-aligned", ""}},
};

// Every target, and forms beside them, on pictures of 2, 16 and 256 colours, 16 x 16,
// whose every pixel and palette entry is read back from the text by the documented
// layout: each one's value, its grey level or index, and each entry's colour.
TEST(writepicture, writeseachtargetasitslayoutisread)
{
    // A multiple of the tile sides written out in the table above, as readback needs, and two
    // pages high, so that the order of pages shows.
    const int side = 16;
    for (const readbackpicture &picture : readbackpictures) {
        std::string pixels;
        // The stored depth just holds the colours: 1 bit for 2, 4 for 16, 8 for 256.
        const int bits = picture.colourcount == 256 ? 8 : picture.colourcount == 16 ? 4 : 1;
        bitmapform stored = ::formof(bits);
        for (unsigned int i = 0; i < picture.colourcount; ++i)
            stored.colours.push_back(picture.colour(i));
        for (int y = side - 1; y >= 0; --y) { // bottom row first, 4-byte aligned
            // One byte at a time: 8, 2 or 1 pixels. A row of 16 pixels therefore fills whole bytes
            // at each of these depths, and only padding is left to add.
            for (int x = 0; x < side; x += 8 / bits) {
                unsigned int byte = 0;
                // The leftmost pixel ends up in the highest bits, as bitmaps store it: in the
                // picture of 16 colours, indices 6 and 9 make 0x69.
                for (int p = 0; p < 8 / bits; ++p)
                    byte = byte << bits | picture.index(x + p, y);
                pixels += static_cast<char>(byte);
            }
            pixels.resize((pixels.size() + 3) / 4 * 4, '\0');
        }
        const std::string bitmap = makefile(side, side, stored, pixels);
        for (const auto &options : readbackforms) {
            const pixelform form = formof(options);
            SCOPED_TRACE(std::string(picture.name) + ", " + options[0].first + "=" +
                         options[0].second + (options.size() > 1 ? ", " + options[1].first : ""));
            // Bare indices need a value for each colour: 256 colours do not fit in 4 bits. Grey
            // forms take any picture, since colours become levels.
            if (!form.grey && picture.colourcount > (1U << form.bits))
                continue; // refused, as the form's own tests show
            const std::vector<std::vector<unsigned int>> arrays =
                arraysof(convertbitmap(bitmap, form));
            // A palette in front shares the pixels' array, so only a palette array of its own
            // makes a second one. This has to stop the test, as the next step reads arrays[1].
            ASSERT_EQ(form.palettearray() ? 2U : 1U, arrays.size());
            const unsigned int count = 1U << form.bits;
            std::vector<unsigned int> palette = form.palettearray() ? arrays[1] : arrays[0];
            std::vector<unsigned int> bytes = arrays[0];
            // Cuts the shared array in two: the first entries are the palette, the rest the
            // pixels. For 4 bits that is 16 * 4 = 64 bytes of bgra8888, or 16 * 3 = 48 of rgb888.
            if (form.palettefirst) {
                const std::size_t size =
                    std::size_t{count} * (form.palette == paletteformat::rgb888 ? 3 : 4);
                palette.resize(size);
                // Without this, readback would count its bytes from the palette's start and not
                // from the first pixel.
                bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
            }
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    const unsigned int index = picture.index(x, y);
                    // Stops at the first wrong pixel, since one misplaced byte or tile would
                    // otherwise bring a long list of failures.
                    ASSERT_EQ(valueof(index, picture.colour(index), form),
                              readback(bytes, form, side, x, y))
                        << "at " << x << "," << y;
                }
            // The palette variable holds the pixels' array in this case, so there is nothing to
            // compare.
            if (form.palette == paletteformat::none)
                continue;
            std::vector<unsigned int> expected;
            // Runs over every value that a pixel can take, not just the picture's colours, because
            // the palette is written at its full length.
            for (unsigned int v = 0; v < count; ++v) {
                // An inverted pixel of index i is written as count - 1 - i, so the palette is
                // turned round to match: at 2 bits, entry 0 is the colour of index 3.
                const unsigned int index = form.invert ? count - 1 - v : v;
                // Indices the picture lacks are black. With 2 colours at 4 bits, inverted, entries
                // 15 and 14 are the colours of indices 0 and 1, and entries 0 to 13 are black.
                const std::vector<unsigned int> entry =
                    entryof(index < picture.colourcount ? picture.colour(index) : 0, form.palette);
                expected.insert(expected.end(), entry.begin(), entry.end());
            }
            // Compares the length too, so a missing or surplus entry fails as well as a wrong
            // colour.
            EXPECT_EQ(expected, palette);
        }
    }
}

} // namespace
