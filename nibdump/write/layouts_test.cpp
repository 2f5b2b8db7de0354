// nibdump tests: pixels written in each form a display takes, 1, 2, 4 or 8 bits,
// inverted or not, rows run on or aligned, pages, from every form of stored pixels.
#include "nibdump/testconvert.h"

#include <gtest/gtest.h>

namespace {

// The text of a picture of the size given whose entries are those written out.
std::string textof(int width, int height, const std::string &entries)
{
    // The entries go in as they stand, so a caller spells out each comma and the line break after
    // every eighth entry that others follow; the closing brace comes straight after the last
    // comma.
    return "#define WIDTH " + std::to_string(width) + "\n#define HEIGHT " + std::to_string(height) +
           "\nchar bitmap[] = {\n" + entries + "};\n";
}

// The form to write, not the stored one. Invert has no default, so each case states it; a field
// not set here stays as pixelform starts it.
pixelform formof(unsigned int bits, bool invert, bool rowaligned = false, bool pages = false)
{
    pixelform form;
    form.bits = bits;
    form.invert = invert;
    form.rowaligned = rowaligned;
    form.pages = pages;
    return form;
}

// One form to write a picture in and the entries it must give; the name serves only the trace of a
// failure.
struct formcase {
    const char *name;
    pixelform form;
    const char *entries;
};

// A picture's height is the number of its rows, and each row must have width digits. A stored form
// too narrow for the highest digit would not hold the picture, so leastbits has to rise with the
// digits used.
struct picturecase {
    const char *name;
    int width;
    std::vector<std::string> rows; // top row first, a hex digit a pixel
    int leastbits;                 // of the stored forms that hold the indices
    std::vector<formcase> forms;
};

// Take the rows 101, 010, 110. Run on at 1 bit they are 10101011 and 0, so 0xab and 0x00; aligned,
// each row fills its own byte: 0xa0, 0x40, 0xc0. In pages a column is a byte with the top row
// lowest: column 0 is 1, 0, 1 downwards, bits 0 and 2, so 0x05. Inverting complements whole bytes,
// the filling bits too, which is why a last 0x00 becomes 0xff. Aligning changes nothing in pages.
const picturecase picturecases[] = {
    {"width 1, height 3",
     1,
     {"1", "0", "1"},
     1,
     {
         {"1 bit", formof(1, false), "0xa0,"},
         {"1 bit, inverted", formof(1, true), "0x5f,"},
         {"1 bit, aligned", formof(1, false, true), "0x80,0x00,0x80,"},
         {"1 bit, aligned, inverted", formof(1, true, true), "0x7f,0xff,0x7f,"},
         {"2 bits", formof(2, false), "0x44,"},
         {"2 bits, aligned", formof(2, false, true), "0x40,0x00,0x40,"},
         {"4 bits", formof(4, false), "0x10,0x10,"},
         {"4 bits, aligned", formof(4, false, true), "0x10,0x00,0x10,"},
         {"4 bits, aligned, inverted", formof(4, true, true), "0xef,0xff,0xef,"},
         {"8 bits", formof(8, false), "0x01,0x00,0x01,"},
         {"pages", formof(1, false, false, true), "0x05,"},
         {"pages, inverted", formof(1, true, false, true), "0xfa,"},
     }},
    {"width 3, height 3",
     3,
     {"101", "010", "110"},
     1,
     {
         {"1 bit", formof(1, false), "0xab,0x00,"},
         {"1 bit, inverted", formof(1, true), "0x54,0xff,"},
         {"1 bit, aligned", formof(1, false, true), "0xa0,0x40,0xc0,"},
         {"1 bit, aligned, inverted", formof(1, true, true), "0x5f,0xbf,0x3f,"},
         {"2 bits", formof(2, false), "0x44,0x45,0x00,"},
         {"2 bits, inverted", formof(2, true), "0xbb,0xba,0xff,"},
         {"2 bits, aligned", formof(2, false, true), "0x44,0x10,0x50,"},
         {"2 bits, aligned, inverted", formof(2, true, true), "0xbb,0xef,0xaf,"},
         {"4 bits", formof(4, false), "0x10,0x10,0x10,0x11,0x00,"},
         {"4 bits, inverted", formof(4, true), "0xef,0xef,0xef,0xee,0xff,"},
         {"4 bits, aligned", formof(4, false, true), "0x10,0x10,0x01,0x00,0x11,0x00,"},
         {"4 bits, aligned, inverted", formof(4, true, true), "0xef,0xef,0xfe,0xff,0xee,0xff,"},
         {"8 bits", formof(8, false), "0x01,0x00,0x01,0x00,0x01,0x00,0x01,0x01,\n0x00,"},
         {"8 bits, inverted", formof(8, true), "0xfe,0xff,0xfe,0xff,0xfe,0xff,0xfe,0xfe,\n0xff,"},
         {"8 bits, aligned", formof(8, false, true),
          "0x01,0x00,0x01,0x00,0x01,0x00,0x01,0x01,\n0x00,"},
         {"pages", formof(1, false, false, true), "0x05,0x06,0x01,"},
         {"pages, inverted", formof(1, true, false, true), "0xfa,0xf9,0xfe,"},
         {"pages, aligned too", formof(1, false, true, true), "0x05,0x06,0x01,"},
     }},
    {"width 7, height 1",
     7,
     {"1011001"},
     1,
     {
         {"1 bit", formof(1, false), "0xb2,"},
         {"1 bit, inverted", formof(1, true), "0x4d,"},
         {"1 bit, aligned", formof(1, false, true), "0xb2,"},
         {"2 bits", formof(2, false), "0x45,0x04,"},
         {"2 bits, inverted", formof(2, true), "0xba,0xfb,"},
         {"4 bits, inverted", formof(4, true), "0xef,0xee,0xff,0xef,"},
         {"pages", formof(1, false, false, true), "0x01,0x00,0x01,0x01,0x00,0x00,0x01,"},
         {"pages, inverted", formof(1, true, false, true), "0xfe,0xff,0xfe,0xfe,0xff,0xff,0xfe,"},
     }},
    {"width 9, height 3",
     9,
     {"100000001", "011111110", "101010101"},
     1,
     {
         {"1 bit", formof(1, false), "0x80,0xbf,0xaa,0xa0,"},
         {"1 bit, inverted", formof(1, true), "0x7f,0x40,0x55,0x5f,"},
         {"1 bit, aligned", formof(1, false, true), "0x80,0x80,0x7f,0x00,0xaa,0x80,"},
         {"1 bit, aligned, inverted", formof(1, true, true), "0x7f,0x7f,0x80,0xff,0x55,0x7f,"},
         {"pages", formof(1, false, false, true),
          "0x05,0x02,0x06,0x02,0x06,0x02,0x06,0x02,\n0x05,"},
         {"pages, inverted", formof(1, true, false, true),
          "0xfa,0xfd,0xf9,0xfd,0xf9,0xfd,0xf9,0xfd,\n0xfa,"},
     }},
    {"width 3, height 9",
     3,
     {"100", "010", "001", "100", "010", "001", "100", "010", "111"},
     1,
     {
         {"1 bit", formof(1, false), "0x88,0xc4,0x62,0xe0,"},
         {"pages", formof(1, false, false, true), "0x49,0x92,0x24,0x01,0x01,0x01,"},
         {"pages, inverted", formof(1, true, false, true), "0xb6,0x6d,0xdb,0xfe,0xfe,0xfe,"},
     }},
    {"four colours, width 3, height 3",
     3,
     {"012", "321", "030"},
     2,
     {
         {"2 bits", formof(2, false), "0x1b,0x93,0x00,"},
         {"2 bits, inverted", formof(2, true), "0xe4,0x6c,0xff,"},
         {"2 bits, aligned", formof(2, false, true), "0x18,0xe4,0x30,"},
         {"2 bits, aligned, inverted", formof(2, true, true), "0xe7,0x1b,0xcf,"},
         {"4 bits", formof(4, false), "0x01,0x23,0x21,0x03,0x00,"},
         {"4 bits, inverted", formof(4, true), "0xfe,0xdc,0xde,0xfc,0xff,"},
         {"4 bits, aligned", formof(4, false, true), "0x01,0x20,0x32,0x10,0x03,0x00,"},
         {"8 bits", formof(8, false), "0x00,0x01,0x02,0x03,0x02,0x01,0x00,0x03,\n0x00,"},
         {"8 bits, inverted", formof(8, true), "0xff,0xfe,0xfd,0xfc,0xfd,0xfe,0xff,0xfc,\n0xff,"},
     }},
    {"sixteen colours, width 3, height 1",
     3,
     {"f0a"},
     4,
     {
         {"4 bits, aligned", formof(4, false, true), "0xf0,0xa0,"},
         {"4 bits, aligned, inverted", formof(4, true, true), "0x0f,0x5f,"},
         {"8 bits", formof(8, false), "0x0f,0x00,0x0a,"},
         {"8 bits, inverted", formof(8, true), "0xf0,0xff,0xf5,"},
     }},
};

// Crosses each picture with its stored forms and its written forms. The expected text belongs to
// the written form alone, so a mismatch in a single stored form points at the reading of that
// form.
TEST(writepicture, writeseachformofpixelsfromeverystoredform)
{
    for (const picturecase &picture : picturecases) {
        const int height = static_cast<int>(picture.rows.size());
        for (const auto &stored : storedforms(picture.width, picture.rows, picture.leastbits)) {
            for (const formcase &c : picture.forms) {
                SCOPED_TRACE(std::string(picture.name) + ", stored " + stored.first + ", " +
                             c.name);
                // EXPECT rather than ASSERT lets the remaining combinations run after a mismatch.
                EXPECT_EQ(textof(picture.width, height, c.entries),
                          convertbitmap(stored.second, c.form));
            }
        }
    }
}

TEST(writepicture, writesthetenbytentestpictureinpages)
{
    // A frame with a 2 x 2 block inside. Page 0, rows 0 to 7: the frame's sides whole
    // (0xff), its top row (bit 0) across, the block's rows 3 and 4 (bits 3 and 4) in
    // columns 4 and 5. Page 1, rows 8 and 9 and six rows of index 0: row 8 (bit 0) at
    // the sides, row 9 (bit 1) across.
    const std::vector<std::string> rows = {
        "1111111111", "1000000001", "1000000001", "1000110001", "1000110001",
        "1000000001", "1000000001", "1000000001", "1000000001", "1111111111",
    };
    // The leading :: reaches the global formof; unqualified, the name would find the one above,
    // which hides it here and cannot be called without invert.
    const std::string bitmap = makebitmap(10, rows, ::formof(1));
    // Lines break after eight entries, not where a page ends: page 0 is the first ten entries, up
    // to the second 0xff, and page 1 starts at 0x03 in the middle of the second line.
    EXPECT_EQ(textof(10, 10,
                     "0xff,0x01,0x01,0x01,0x19,0x19,0x01,0x01,\n"
                     "0x01,0xff,0x03,0x02,0x02,0x02,0x02,0x02,\n"
                     "0x02,0x02,0x02,0x03,"),
              convertbitmap(bitmap, formof(1, false, false, true)));
    // The six rows missing below row 9 are inverted as well: 0x02 becomes 0xfd, with bits 2 to 7
    // set.
    EXPECT_EQ(textof(10, 10,
                     "0x00,0xfe,0xfe,0xfe,0xe6,0xe6,0xfe,0xfe,\n"
                     "0xfe,0x00,0xfc,0xfd,0xfd,0xfd,0xfd,0xfd,\n"
                     "0xfd,0xfd,0xfd,0xfc,"),
              convertbitmap(bitmap, formof(1, true, false, true)));
}

TEST(writepicture, keepseightbitindicesforpixelsofeightbits)
{
    // Indices 16, 255 and 128, then 0, 1 and 2: stored as they stand, and as RLE8.
    const std::string rows = std::string("\x00\x01\x02\xBB", 4) + "\x10\xFF\x80\xBB";
    // The file holds the bottom row first and pads each row of 3 bytes to 4 with 0xBB, so the text
    // must start with 0x10 and show no 0xbb.
    const std::string stored = makefile(3, 2, ::formof(8), rows);
    // Runs of one pixel each, with 00 00 ending the first row and 00 01 the picture. The length 16
    // is given because the literal holds zero bytes, at which a plain string would stop.
    const std::string rle = makeencoded(
        3, 2, 8,
        std::string("\x01\x00\x01\x01\x01\x02\x00\x00\x01\x10\x01\xFF\x01\x80\x00\x01", 16));
    for (const std::string &bitmap : {stored, rle}) {
        EXPECT_EQ(textof(3, 2, "0x10,0xff,0x80,0x00,0x01,0x02,"),
                  convertbitmap(bitmap, formof(8, false)));
        // Inverted, an index i is written as 255 - i, so 0x10 gives 0xef. Aligning adds nothing,
        // as a pixel is a whole byte already.
        EXPECT_EQ(textof(3, 2, "0xef,0x00,0x7f,0xff,0xfe,0xfd,"),
                  convertbitmap(bitmap, formof(8, true, true)));
        // Four bits hold indices up to 15. The refusal names 16 at 0,0 and not the larger 255
        // beside it: the first misfit counts, not the worst.
        EXPECT_EQ("More than 16 colours: index 16 at 0,0", convertbitmap(bitmap, formof(4, true)));
    }
}

TEST(writepicture, holdsnopageforapictureofnorows)
{
    // A header of 54 bytes claims 2^31 - 1 columns of no rows: no page of them is made.
    const std::string bitmap = makefile(2147483647, 0, ::formof(1), "");
    // A page buffer takes a byte a column, here nearly 2 GiB. pageentries allocates it in put, not
    // in its constructor, and finish writes a page only if a row was begun, so the list stays
    // empty.
    EXPECT_EQ(textof(2147483647, 0, ""), convertbitmap(bitmap, formof(1, true, false, true)));
}

// The refusal is compared whole, as convertbitmap returns it in place of the text.
struct refusalcase {
    const char *name;
    int width;
    std::vector<std::string> rows;
    unsigned int bits;
    const char *refusal;
};

// Where several indices are too high, the one expected is the first in reading order, top row
// first: in the first case 2 at 5,0 comes before 3 at 0,1, though 3 is higher and stands further
// left.
const refusalcase refusalcases[] = {
    {"an index of 2 for 1 bit",
     7,
     {"1010120", "3000000"},
     1,
     "More than 2 colours: index 2 at 5,0"},
    {"an index of 3 in the last row for 1 bit",
     3,
     {"101", "011", "013"},
     1,
     "More than 2 colours: index 3 at 2,2"},
    {"an index of 4 for 2 bits",
     9,
     {"000000000", "321000004", "00f000000"},
     2,
     "More than 4 colours: index 4 at 8,1"},
    {"an index of 15 for 2 bits", 3, {"012", "3f0"}, 2, "More than 4 colours: index 15 at 1,1"},
    {"pages, an index of 2", 3, {"010", "020"}, 1, "More than 2 colours: index 2 at 1,1"},
};

TEST(readbitmap, refusesanindexthatdoesnotfitthebits)
{
    for (const refusalcase &c : refusalcases) {
        // The stored forms must hold the index to be refused: the 1-bit cases go up to 3, which 2
        // bits hold, the 2-bit cases up to 15, which takes 4. A 1-bit case with an index above 3
        // would need a higher least depth here.
        for (const auto &stored : storedforms(c.width, c.rows, c.bits == 1 ? 2 : 4)) {
            SCOPED_TRACE(std::string(c.name) + ", stored " + stored.first);
            // The form inverts, yet the message must give the index as stored, not its inverted
            // value.
            EXPECT_EQ(c.refusal, convertbitmap(stored.second, formof(c.bits, true)));
        }
    }
}

} // namespace
