// nibdump tests: the text written for 4-bit rows, held in pixel buffers in memory.
#include "nibdump/bmp/heldrows.h"
#include "nibdump/testconvert.h"
#include "nibdump/write/byteentries.h"
#include "nibdump/write/pixelentries.h"
#include "nibdump/write/writer.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <utility>

namespace {

// A pixel buffer holding bytes, laid out with the rowstride given.
pixelbuffer bufferof(int width, int height, int rowstride, const std::string &bytes)
{
    pixelbuffer pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.rowstride = rowstride;
    // The size is that of the bytes given, not rowstride times height, so a test can hand over a
    // buffer shorter than its width and height call for.
    pixels.size = bytes.size();
    pixels.bytes.reset(static_cast<unsigned char *>(
        std::malloc(bytes.size()))); // no spare byte to hide a read beyond
    std::memcpy(pixels.bytes.get(), bytes.data(), bytes.size());
    return pixels;
}

// A byte and the two characters expected for it, high being the digit of bits 7 to 4.
struct digitcase {
    unsigned char value;
    char high, low;
};

TEST(hexconvert, giveslowercasedigitshighnibblefirst)
{
    // 0x9a lies across the change from decimal digits to letters: 9 + 0x30 is '9' and 10 + 0x57 is
    // 'a'. Pairs such as 0x0f and 0xf0 would fail if the nibbles were swapped.
    const digitcase cases[] = {
        {0x00, '0', '0'}, {0x01, '0', '1'}, {0x23, '2', '3'}, {0x45, '4', '5'}, {0x67, '6', '7'},
        {0x89, '8', '9'}, {0x9a, '9', 'a'}, {0xab, 'a', 'b'}, {0xcd, 'c', 'd'}, {0xef, 'e', 'f'},
        {0xf0, 'f', '0'}, {0x0f, '0', 'f'}, {0xff, 'f', 'f'}, {0x7f, '7', 'f'}, {0x80, '8', '0'},
    };
    for (const digitcase &c : cases) {
        // The cast makes a failure show the value as a number; an unsigned char would be printed
        // as a character.
        SCOPED_TRACE(static_cast<int>(c.value));
        const hexdigits digits = hexconvert(c.value);
        EXPECT_EQ(c.high, digits.high);
        EXPECT_EQ(c.low, digits.low);
    }
}

// Twenty pixels, 0 to 15 and then 0 to 3, give ten entries. Pixels 0 and 1 become 15 - 0 and 15 -
// 1, so 0xfe. Rows hold five pixels, so the third entry joins the last pixel of the top row, 4, to
// the first of the next, 5: 0xba. The closing line follows the tenth entry directly, since a line
// feed comes only after every eighth.
const std::string workedexample = "#define WIDTH 5\n"
                                  "#define HEIGHT 4\n"
                                  "char bitmap[] = {\n"
                                  "0xfe,0xdc,0xba,0x98,0x76,0x54,0x32,0x10,\n"
                                  "0xfe,0xdc,};\n";

TEST(writepicture, writestheworkedexample)
{
    // Rows lie bottom up, so the text has to begin with the last four bytes. Five pixels fill two
    // and a half bytes of a row's four: the low nibble of the third byte and the whole fourth are
    // fill.
    const unsigned char stored[] = {
        0xf0, 0x12, 0x30, 0x00, // bottom row: 15 0 1 2 3
        0xab, 0xcd, 0xe0, 0x00, // 10 11 12 13 14
        0x56, 0x78, 0x90, 0x00, // 5 6 7 8 9
        0x01, 0x23, 0x40, 0x00, // top row: 0 1 2 3 4
    };
    // The length is passed because the array holds zero bytes, at which a string built from the
    // pointer alone would end.
    const std::string bytes(reinterpret_cast<const char *>(stored), sizeof stored);
    EXPECT_EQ(workedexample, textfor(bufferof(5, 4, 4, bytes)));

    std::string otherfill = bytes; // fill never shows
    // Only fill changes: in the first stored row 0x30 becomes 0x3f and the 0x00 after it 0x5a, the
    // pixel 3 in the high nibble staying as it was.
    for (std::size_t row = 0; row < 4; ++row) {
        otherfill[4 * row + 2] = static_cast<char>(otherfill[4 * row + 2] | 0x0F);
        otherfill[4 * row + 3] = '\x5a';
    }
    EXPECT_EQ(workedexample, textfor(bufferof(5, 4, 4, otherfill)));
}

TEST(pixelentries, takesrowsinpiecesofanysize)
{
    // The worked example's 4-bit rows, top row first, three bytes a row, each odd row's
    // last low nibble a fill that never shows.
    const unsigned char rows[] = {0x01, 0x23, 0x4f, 0x56, 0x78, 0x9f,
                                  0xab, 0xcd, 0xef, 0xf0, 0x12, 0x3f};
    // A row is three bytes, so pieces of 2 stop inside a row, pieces of 4 run over into the next
    // and a piece of 12 brings all the rows at once. The place in the row and a pixel waiting for
    // its pair must therefore outlast each call of put.
    for (std::size_t piece = 1; piece <= sizeof rows; ++piece) {
        SCOPED_TRACE("pieces of " + std::to_string(piece) + " bytes");
        std::FILE *f = std::tmpfile();
        {
            blockwriter textfile(f, blockwriter::minimumblock);
            writepreamble(textfile, {5, 4}, {});
            byteentries bytes(textfile, true);
            pixelentries entries(bytes, 5);
            // The last piece is cut to what is left: pieces of 5 come as 5, 5 and 2 bytes.
            for (std::size_t at = 0; at < sizeof rows; at += piece)
                entries.put(rows + at, std::min(piece, sizeof rows - at));
            // This comes after the last put and before the closing line, so that an entry for an
            // unpaired pixel would still fall inside the braces. Twenty pixels leave none.
            entries.finish();
            writeclosing(textfile);
            EXPECT_TRUE(textfile.flush());
        }
        EXPECT_EQ(workedexample, contents(f));
        std::fclose(f);
    }
}

TEST(writepreamble, declaresthepictureasasked)
{
    const declaration heart = {"HEART_", "static const unsigned char", "heart"};
    std::FILE *f = std::tmpfile();
    {
        blockwriter textfile(f, blockwriter::minimumblock);
        writepreamble(textfile, {11, 9}, heart);
        // The empty declaration falls back on its defaults, char and bitmap with no prefix. The
        // size holds the largest 32-bit signed width and a height of 0, both to be printed as
        // plain decimals.
        writepreamble(textfile, {2147483647, 0}, {});
        EXPECT_TRUE(textfile.flush());
    }
    EXPECT_EQ("#define HEART_WIDTH 11\n"
              "#define HEART_HEIGHT 9\n"
              "static const unsigned char heart[] = {\n"
              "#define WIDTH 2147483647\n"
              "#define HEIGHT 0\n"
              "char bitmap[] = {\n",
              contents(f));
    std::fclose(f);
}

// One picture and its expected entries; the height isn't stored, as it is the number of rows.
struct bitmapcase {
    const char *name;
    int width;
    std::vector<std::string> rows; // palette indices as hex digits, top row first
    std::string entries;           // the text between the opening line and "};\n"
};

// The sizes vary where pairs and lines end. In the last case seven pixels of 0 meet seven of 15,
// so the fourth entry takes one of each: 0xf0.
const bitmapcase bitmapcases[] = {
    {"width 0", 0, {"", "", ""}, ""},
    {"height 0", 5, {}, ""},
    {"width 2, height 1", 2, {"0f"}, "0xf0,"},
    {"width 1, height 2", 1, {"3", "c"}, "0xc3,"},
    {"width 1, height 1", 1, {"5"}, "0xaf,"},
    {"width 16, height 1: one full line",
     16,
     {"0123456789abcdef"},
     "0xfe,0xdc,0xba,0x98,0x76,0x54,0x32,0x10,\n"},
    {"width 6: the fill byte never shows",
     6,
     {"012345", "6789ab", "cdef01"},
     "0xfe,0xdc,0xba,0x98,0x76,0x54,0x32,0x10,\n0xfe,"},
    {"width 4: line feeds counted over the whole array",
     4,
     {"0123", "4567", "89ab", "cdef", "0123"},
     "0xfe,0xdc,0xba,0x98,0x76,0x54,0x32,0x10,\n0xfe,0xdc,"},
    {"width 17: the joining entry opens the second line",
     17,
     {"0123456789abcdef0", "123456789abcdef01"},
     "0xfe,0xdc,0xba,0x98,0x76,0x54,0x32,0x10,\n0xfe,0xdc,0xba,0x98,0x76,0x54,0x32,0x10,\n0xfe,"},
    {"width 3, height 3: the last pixel pairs with index 0",
     3,
     {"012", "345", "678"},
     "0xfe,0xdc,0xba,0x98,0x7f,"},
    {"width 5, height 3: eight entries",
     5,
     {"01234", "56789", "abcde"},
     "0xfe,0xdc,0xba,0x98,0x76,0x54,0x32,0x1f,\n"},
    {"width 7, height 2", 7, {"0000000", "fffffff"}, "0xff,0xff,0xff,0xf0,0x00,0x00,0x00,"},
};

TEST(writepicture, writeseverypixelinreadingorder)
{
    for (const bitmapcase &c : bitmapcases) {
        SCOPED_TRACE(c.name);
        const int height = static_cast<int>(c.rows.size());
        // The row stride rounds up to whole groups of four bytes, eight pixels each: width 17
        // gives 4 * (24 / 8) = 12 bytes, of which 9 hold pixels.
        pixelbuffer pixels =
            bufferof(c.width, height, 4 * ((c.width + 7) / 8), pixelarray(c.width, c.rows));
        EXPECT_EQ("#define WIDTH " + std::to_string(c.width) + "\n#define HEIGHT " +
                      std::to_string(height) + "\nchar bitmap[] = {\n" + c.entries + "};\n",
                  textfor(std::move(pixels)));
    }
}

// The entries given, eight to a line.
std::string inlines(const std::vector<std::string> &entries)
{
    std::string text;
    // Counting from 0, entries 7, 15 and so on end a line; a shorter last line keeps its comma but
    // gets no line feed.
    for (std::size_t i = 0; i < entries.size(); ++i)
        text += entries[i] + (i % 8 == 7 ? ",\n" : ",");
    return text;
}

TEST(writepicture, pairslongoddrowsacrossblocks)
{
    // Width 10001: the upper row is 5000 pairs 0,1 and the pixel 2; the lower row the
    // pixel 3 and 5000 pairs 4,5. The lower row's 5001 entries pass a block of 4096.
    std::string upper, lower = "3";
    for (int i = 0; i < 5000; ++i) {
        upper += "01";
        lower += "45";
    }
    upper += "2";
    // The middle entry joins the rows: 2 and 3 become 0xdc. After it each pair 4,5 lies across two
    // stored bytes of the lower row, since the 3 took the first nibble.
    std::vector<std::string> entries(5000, "0xfe");
    entries.push_back("0xdc");
    entries.insert(entries.end(), 5000, "0xba");
    EXPECT_EQ("#define WIDTH 10001\n#define HEIGHT 2\nchar bitmap[] = {\n" + inlines(entries) +
                  "};\n",
              textfor(bufferof(10001, 2, 5004, pixelarray(10001, {upper, lower}))));
}

TEST(writepicture, writesnoentrywhenthebufferisshort)
{
    const std::string stored = pixelarray(5, {"01234", "56789"});
    // One row is whole in these six bytes, yet no entry at all is expected, while the preamble
    // still gives the full height.
    EXPECT_EQ("#define WIDTH 5\n#define HEIGHT 2\nchar bitmap[] = {\n};\n",
              textfor(bufferof(5, 2, 4, stored.substr(0, 6)))); // needs 4 + 3
    // A buffer of a width below 0 holds no pixels: a picture's size is never below 0.
    EXPECT_EQ("#define WIDTH 0\n#define HEIGHT 2\nchar bitmap[] = {\n};\n",
              textfor(bufferof(-5, 2, 4, stored)));
}

TEST(writepicture, readsonlythepixelbytesofthelastrow)
{
    // The top row ends after its pixel bytes: no fill, no spare byte.
    const std::string stored = pixelarray(5, {"01234", "56789"}).substr(0, 4 + 3);
    // Seven bytes are just enough: a stride of 4 for the bottom row and 3 pixel bytes for the top
    // one. Ten pixels make five entries, the third joining 4 and 5 across the rows.
    EXPECT_EQ("#define WIDTH 5\n#define HEIGHT 2\nchar bitmap[] = {\n"
              "0xfe,0xdc,0xba,0x98,0x76,};\n",
              textfor(bufferof(5, 2, 4, stored)));
}

} // namespace
