// nibdump tests: RLE data wide enough to be decoded a row at a time from a file of
// known size, as it is held whole from a pipe: deltas into later rows, rows that no
// code enters, codes past a row's end and above the top row.
#include "nibdump/testconvert.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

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

// Long rows of runs and literal runs, as a picture's codes take them many at a time:
// the codes, and the pixels they stand for, top row first, as hex digits.
struct longrows {
    std::string codes;
    std::vector<std::string> pixels;
};

// Rows of width pixels whose codes take lengths in turn from a list of short and long
// ones, odd and even, a run at every third code and a literal run (of 3 pixels or more)
// at the others, each pixel's index from a simple rule; every second row ends its codes
// short pixels early, its last pixels left at index 0. RLE4 if fourbit, else RLE8.
longrows makelongrows(int width, int height, bool fourbit, int shortby)
{
    const int lengths[] = {1, 2, 3, 4, 5, 16, 31, 32, 33, 63, 64, 65, 100, 127, 254, 255};
    const char *const digits = "0123456789abcdef";
    longrows made;
    std::vector<std::string> bottomfirst;
    int turn = 0;
    for (int y = 0; y < height; ++y) {
        std::string row;
        const int end = width - (y % 2 == 1 ? shortby : 0);
        while (static_cast<int>(row.size()) < end) {
            const int length = std::min(lengths[turn % 16], end - static_cast<int>(row.size()));
            if (turn % 3 != 0 && length >= 3) {
                std::string bytes;
                for (int i = 0; i < length; ++i) {
                    const int index = (static_cast<int>(row.size()) * 7 + y * 5 + 3) % 16;
                    row += digits[index];
                    if (!fourbit)
                        bytes += static_cast<char>(index);
                    else if (i % 2 == 0)
                        bytes += static_cast<char>(index << 4);
                    else
                        bytes.back() = static_cast<char>(bytes.back() | index);
                }
                if (bytes.size() % 2 == 1)
                    bytes += '\0';
                made.codes += std::string(1, '\0') + static_cast<char>(length) + bytes;
            } else {
                const int first = turn % 16;
                const int second = fourbit ? (turn * 3 + 1) % 16 : first;
                for (int i = 0; i < length; ++i)
                    row += digits[i % 2 == 0 ? first : second];
                made.codes += static_cast<char>(length);
                made.codes += static_cast<char>(fourbit ? first << 4 | second : first);
            }
            ++turn;
        }
        made.codes += std::string("\0\0", 2);
        bottomfirst.push_back(row + std::string(static_cast<std::size_t>(width - end), '0'));
    }
    made.codes += std::string("\0\1", 2);
    made.pixels.assign(bottomfirst.rbegin(), bottomfirst.rend());
    return made;
}

// The text of a picture whose rows, top row first, are hex digits, in 8-bit entries,
// or in 4-bit ones, inverted, rows running on: eight entries a line.
std::string textof(int width, const std::vector<std::string> &rows, int bits)
{
    std::string pixels;
    for (const std::string &row : rows)
        pixels += row;
    std::string entries;
    const char *const inverted = "fedcba9876543210";
    const std::size_t step = bits == 8 ? 1 : 2;
    for (std::size_t at = 0, count = 0; at < pixels.size(); at += step, ++count) {
        const std::string entry =
            bits == 8 ? std::string("0x0") + pixels[at]
                      : std::string("0x") + inverted[std::stoi(pixels.substr(at, 1), nullptr, 16)] +
                            (at + 1 < pixels.size()
                                 ? inverted[std::stoi(pixels.substr(at + 1, 1), nullptr, 16)]
                                 : 'f');
        entries += entry + (count % 8 == 7 ? ",\n" : ",");
    }
    return "#define WIDTH " + std::to_string(width) + "\n#define HEIGHT " +
           std::to_string(rows.size()) + "\nchar bitmap[] = {\n" + entries + "};\n";
}

TEST(readbitmap, decodeslongrowsofRLEcodesasonebyone)
{
    // From a file and a pipe, in blocks of the programs' size and of a few bytes, in
    // 8-bit and 4-bit text: whatever takes the codes many at a time must place them as
    // the decoding of one code at a time does.
    for (const bool fourbit : {false, true}) {
        for (const int shortby : {0, 1, 40, 200}) {
            SCOPED_TRACE(std::string(fourbit ? "RLE4" : "RLE8") + ", every second row " +
                         std::to_string(shortby) + " pixels short");
            const longrows made = makelongrows(304, 12, fourbit, shortby);
            const std::string bitmap = makeencoded(304, 12, fourbit ? 4 : 8, made.codes);
            EXPECT_EQ(textof(304, made.pixels, 8), convertbitmap(bitmap, eightbits()));
            EXPECT_EQ(textof(304, made.pixels, 4), convertbitmap(bitmap));
        }
    }
}

TEST(readbitmap, findsastrayindexinlongrowsofRLEcodes)
{
    // RLE8 for 16 colours, 304 pixels wide, three rows. The bottom row: a literal run of
    // 254 pixels, a run of 50, then a literal run of 40 past the row's end, whose index
    // 17 is dropped with it. The middle row: a run of 100 pixels, a literal run of 100
    // whose pixel 50 is index 17, a run of 104. The top row: a literal run of 254
    // pixels, a run of 50, so that codes enough follow the middle row's.
    const std::string bottom = std::string("\0\xfe", 2) + std::string(254, '\x05') + "\x32\x01" +
                               std::string("\0\x28", 2) + std::string(10, '\x02') + '\x11' +
                               std::string(29, '\x02') + std::string("\0\0", 2);
    std::string middle = "\x64\x02" + std::string("\0\x64", 2) + std::string(50, '\x03') + '\x11' +
                         std::string(49, '\x03') + "\x68\x04" + std::string("\0\0", 2);
    const std::string top = std::string("\0\xfe", 2) + std::string(254, '\x06') + "\x32\x07" +
                            std::string("\0\0\0\1", 4);
    EXPECT_EQ("More than 16 colours: index 17 at 150,1",
              convertbitmap(makeencoded(304, 3, 8, bottom + middle + top)));
    // Without the middle row's stray, the bottom row's is no refusal.
    middle[2 + 2 + 50] = '\x03';
    const std::vector<std::string> rows = {std::string(254, '6') + std::string(50, '7'),
                                           std::string(100, '2') + std::string(100, '3') +
                                               std::string(104, '4'),
                                           std::string(254, '5') + std::string(50, '1')};
    EXPECT_EQ(textof(304, rows, 4), convertbitmap(makeencoded(304, 3, 8, bottom + middle + top)));
}

} // namespace
