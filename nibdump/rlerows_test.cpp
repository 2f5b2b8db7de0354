// nibdump tests: RLE data wide enough to be decoded a row at a time from a file of
// known size, as it is held whole from a pipe: deltas into later rows, rows that no
// code enters, codes past a row's end and above the top row.
#include "testconvert.h"

#include <gtest/gtest.h>

namespace {

// The text of a picture 16 pixels wide, each pixel a byte as it stands, its rows given
// top row first as hex digits.
std::string textof(const std::vector<std::string> &rows)
{
    std::string entries;
    for (const std::string &row : rows)
        for (std::size_t x = 0; x < row.size(); ++x)
            entries += std::string("0x0") + row[x] + (x % 8 == 7 ? ",\n" : ",");
    return "#define WIDTH 16\n#define HEIGHT " + std::to_string(rows.size()) +
           "\nchar bitmap[] = {\n" + entries + "};\n";
}

pixelform eightbits()
{
    pixelform form;
    form.bits = 8;
    form.invert = false;
    return form;
}

struct rlecase {
    const char *name;
    int bits; // 8: RLE8, 4: RLE4
    std::string codes;
    std::vector<std::string> rows; // top row first
};

const rlecase rlecases[] = {
    {"RLE8: a delta into the next row, mid-row; a literal run",
     8,
     std::string("\x03\x01\x00\x02\x02\x01\x02\x02\x00\x00\x00\x03\x04\x05\x06\x00\x00\x01", 18),
     {"4560000000000000", "0000022000000000", "1110000000000000"}},
    {"RLE8: a delta over a row, a run past the row's end",
     8,
     std::string("\x02\x07\x00\x02\x01\x02\x14\x03\x00\x01", 10),
     {"0003333333333333", "0000000000000000", "7700000000000000"}},
    {"RLE8: a delta above the top row, codes there dropped",
     8,
     std::string("\x10\x09\x00\x00\x01\x08\x00\x02\x00\x05\x04\x01\x00\x01", 14),
     {"0000000000000000", "8000000000000000", "9999999999999999"}},
    {"RLE4: a delta into the next row at an odd column, odd runs",
     4,
     std::string("\x05\x12\x00\x02\x02\x01\x03\x34\x00\x00\x00\x03\x56\x70\x00\x01", 16),
     {"5670000000000000", "0000000343000000", "1212100000000000"}},
    {"RLE4: rows that no code enters, a run past the row's end",
     4,
     std::string("\x00\x02\x00\x02\x13\xab\x00\x01", 8),
     {"ababababababab"
      "ab",
      "0000000000000000", "0000000000000000"}},
};

TEST(readbitmap, decodeswideRLEdataarowatatime)
{
    for (const rlecase &c : rlecases) {
        SCOPED_TRACE(c.name);
        const std::string bitmap =
            makeencoded(16, static_cast<int>(c.rows.size()), c.bits, c.codes);
        EXPECT_EQ(textof(c.rows), convertbitmap(bitmap, eightbits()));
    }
}

TEST(readbitmap, refuseswideRLEdatacutshortorwithastrayindex)
{
    // Cut before its end of bitmap; an index of 16 for 4 bits in the second row.
    const std::string cut = makeencoded(16, 2, 8, std::string("\x03\x01\x00\x00\x02\x02", 6));
    EXPECT_EQ("Incomplete pixel data", convertbitmap(cut, eightbits()));
    const std::string stray =
        makeencoded(16, 2, 8, std::string("\x03\x01\x00\x00\x02\x10\x00\x01", 8));
    EXPECT_EQ("More than 16 colours: index 16 at 0,0", convertbitmap(stray, pixelform()));
}

} // namespace
