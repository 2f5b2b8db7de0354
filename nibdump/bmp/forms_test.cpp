// nibdump tests: every form of stored pixels gives the text of the plain 4-bit bitmap
// of the same palette indices.
#include "nibdump/bmp/reader.h"
#include "nibdump/testconvert.h"

#include <gtest/gtest.h>

namespace {

// Rows of width pixels whose indices run through the colours of bits a pixel.
std::vector<std::string> patternrows(int width, int height, int bits)
{
    // Above 4 bits the count stays at 16, because an index over 15 is refused; 1 bit gives 2
    // colours and 2 bits give 4.
    const int colours = bits >= 4 ? 16 : 1 << bits;
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        // With 16 colours the step of 7 shares no factor with 16, so 16 neighbours all differ: row
        // 0 starts 1, 8, f, 6 and row 1 starts 4, b, 2, 9. A pixel shifted by one or taken from
        // the row next to it therefore changes the text.
        for (int x = 0; x < width; ++x)
            row += "0123456789abcdef"[(x * 7 + y * 3 + 1) % colours];
        rows.push_back(row);
    }
    return rows;
}

struct formcase {
    const char *name;
    bitmapform form;
};

// The second number is the size of the information header, and true means that the top row is
// stored first. Plain 4 bits is absent, being the form that the others are compared with.
const formcase formcases[] = {
    {"1 bit", formof(1)},
    {"2 bits", formof(2)},
    {"8 bits", formof(8)},
    {"4 bits, top row first", formof(4, 40, true)},
    {"1 bit, top row first", formof(1, 40, true)},
    {"2 bits, top row first", formof(2, 40, true)},
    {"8 bits, top row first", formof(8, 40, true)},
    {"OS/2 1.x, 1 bit", formof(1, 12)},
    {"OS/2 1.x, 4 bits", formof(4, 12)},
    {"OS/2 1.x, 8 bits", formof(8, 12)},
    {"OS/2 2.x of 16 bytes, 2 bits", formof(2, 16)},
    {"OS/2 2.x of 64 bytes, 4 bits", formof(4, 64)},
    {"version 5 header, 8 bits", formof(8, 124)},
};

// The reference is the converter's own text for the same indices at 4 bits, so this shows that the
// forms agree with each other; what the text itself must be is pinned by the tests that spell it
// out.
TEST(readbitmap, giveseveryuncompressedformthetextoffourbits)
{
    // Widths whose rows end a byte, a row and a 32-bit word differently at each depth.
    for (int width : {1, 2, 3, 5, 8, 9, 15, 16, 17, 31, 32, 33, 65}) {
        for (const formcase &c : formcases) {
            const std::vector<std::string> rows = patternrows(width, 3, c.form.bits);
            const std::string fourbit = convertbitmap(makebitmap(width, rows));
            // A refusal comes back as a string too, so two equal refusals would pass for
            // agreement. The reference must therefore begin as a converted picture does, in its
            // first 14 characters.
            ASSERT_EQ("#define WIDTH ", fourbit.substr(0, 14));
            for (bool sizeknown : {true, false}) {
                // One expectation serves every width, form and size setting, so only this trace
                // tells which of them failed.
                SCOPED_TRACE(std::string(c.name) + ", width " + std::to_string(width) +
                             (sizeknown ? ", size known" : ", size not known"));
                EXPECT_EQ(fourbit, convertbitmap(makebitmap(width, rows, c.form), sizeknown));
            }
        }
    }
}

TEST(readbitmap, giveswiderowsthetextoffourbits)
{
    // Rows of 8 bits wider than the program's block, read in pieces, and rows of every
    // depth wider than the few KiB turned into 4-bit rows at a time; an odd width.
    const int width = 20001;
    // A row of 20001 pixels takes 2501 bytes at 1 bit, 5001 at 2 bits and 20001 at 8 bits, before
    // it is filled up to a multiple of 4.
    const formcase wide[] = {
        {"1 bit", formof(1)},
        {"2 bits", formof(2)},
        {"8 bits", formof(8)},
        {"8 bits, top row first", formof(8, 40, true)},
    };
    for (const formcase &c : wide) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> rows = patternrows(width, 3, c.form.bits);
        EXPECT_EQ(convertbitmap(makebitmap(width, rows)),
                  convertbitmap(makebitmap(width, rows, c.form)));
    }
}

TEST(readbitmap, convertsasmallonebitos2bitmap)
{
    // The headers (26 bytes), two colours of 3 bytes, one row of 4 bytes: 36 bytes, and
    // a file size field that counts only the headers, as OS/2 writers leave it.
    std::string bitmap = makebitmap(3, {"101"}, formof(1, 12));
    ASSERT_EQ(36U, bitmap.size());
    // The field at 2 is the file size. A reader that took 26 for the end of the file would find
    // neither colours nor pixels.
    setfield(bitmap, 2, 26);
    // Each nibble of the text is 15 minus the index: 1, 0, 1 become e, f, e, and the half byte
    // left over is f.
    EXPECT_EQ("#define WIDTH 3\n#define HEIGHT 1\nchar bitmap[] = {\n0xef,0xef,};\n",
              convertbitmap(bitmap));
}

struct encodedcase {
    const char *name;
    int width;
    int bits;
    // Built with an explicit length, since the codes hold zero bytes that would end a plain
    // literal.
    std::string encoded;
    std::vector<std::string> rows; // the picture decoded, top row first
};

// Codes fill the bottom row first, while rows lists the top one first. In the RLE8 delta case, 01
// 05 puts a 5 at column 0 of the bottom row, 00 02 02 01 moves two right and one up to column 3,
// and 01 07 puts the 7 there, giving 0007 in the middle row. Pixels that no code reaches are
// expected as 0, and those past the row's end or above the top row are dropped. Other tests pick
// cases by index, so a new one belongs at the end.
const encodedcase encodedcases[] = {
    {"RLE8 runs and an end of line",
     4,
     8,
     std::string("\x04\x01\x00\x00\x02\x03\x02\x05\x00\x01", 10),
     {"3355", "1111"}},
    {"RLE8 absolute run padded",
     5,
     8,
     std::string("\x00\x03\x01\x02\x03\x00\x02\x04\x00\x01", 10),
     {"12344"}},
    {"RLE8 absolute run of even length",
     5,
     8,
     std::string("\x00\x04\x0a\x0b\x0c\x0d\x01\x0e\x00\x01", 10),
     {"abcde"}},
    {"RLE8 delta",
     4,
     8,
     std::string("\x01\x05\x00\x02\x02\x01\x01\x07\x00\x01", 10),
     {"0000", "0007", "5000"}},
    {"RLE8 early end of line",
     4,
     8,
     std::string("\x02\x09\x00\x00\x01\x08\x00\x01", 8),
     {"8000", "9900"}},
    {"RLE8 early end of bitmap", 4, 8, std::string("\x01\x0f\x00\x01", 4), {"0000", "f000"}},
    {"RLE8 rows padded as pixels",
     3,
     8,
     std::string("\x04\x01\x00\x00\x03\x02\x00\x00\x00\x01", 10),
     {"222", "111"}},
    {"RLE8 past the top row", 2, 8, std::string("\x02\x03\x00\x00\x02\x04\x00\x01", 8), {"33"}},
    {"RLE8 a delta past the row's end",
     3,
     8,
     std::string("\x01\x01\x00\x02\x05\x01\x01\x09\x00\x01", 10),
     {"000", "100"}},
    {"RLE8 delta after the top row",
     2,
     8,
     std::string("\x00\x02\x00\x05\x01\x04\x00\x01", 8),
     {"00"}},
    {"RLE8 nothing but the end", 3, 8, std::string("\x00\x01", 2), {"000", "000"}},
    {"RLE4 runs that alternate, absolute run padded",
     5,
     4,
     std::string("\x05\x12\x00\x00\x00\x05\xab\xcd\xe0\x00\x00\x01", 12),
     {"abcde", "12121"}},
    {"RLE4 absolute run of 3", 3, 4, std::string("\x00\x03\x12\x30\x00\x01", 6), {"123"}},
    {"RLE4 run from an odd column, delta",
     6,
     4,
     std::string("\x01\x70\x03\x89\x00\x02\x01\x00\x01\xa0\x00\x01", 12),
     {"78980a"}},
    {"RLE4 run past the row's end",
     3,
     4,
     std::string("\x08\x45\x00\x00\x00\x01", 6),
     {"000", "454"}},
    {"RLE4 long runs",
     9,
     4,
     std::string("\x09\xcd\x00\x00\x04\x11\x05\x23\x00\x01", 10),
     {"111123232", "cdcdcdcdc"}},
};

TEST(readbitmap, decodesrunlengthdata)
{
    for (const encodedcase &c : encodedcases) {
        const std::string fourbit = convertbitmap(makebitmap(c.width, c.rows));
        // The height is the number of decoded rows, so a case whose codes climb past the top must
        // list only the rows that exist.
        const std::string bitmap =
            makeencoded(c.width, static_cast<int>(c.rows.size()), c.bits, c.encoded);
        for (bool sizeknown : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (sizeknown ? ", size known" : ", size not known"));
            EXPECT_EQ(fourbit, convertbitmap(bitmap, sizeknown));
        }
    }
}

TEST(readbitmap, decodesrunlengthdataintothetextwrittenbyhand)
{
    // Indices 3, 3, 5, 5 become c, c, a, a and the row of 1s becomes e, so the top row leads the
    // text although it is decoded last.
    EXPECT_EQ("#define WIDTH 4\n#define HEIGHT 2\nchar bitmap[] = {\n0xcc,0xaa,0xee,0xee,};\n",
              convertbitmap(makeencoded(4, 2, 8, encodedcases[0].encoded)));
    // Rows follow each other without fill: at five pixels a row, the byte 0x1e holds the last
    // pixel of the top row, e, and the first of the next, 1.
    EXPECT_EQ("#define WIDTH 5\n#define HEIGHT 2\nchar bitmap[] = {\n"
              "0x54,0x32,0x1e,0xde,0xde,};\n",
              convertbitmap(makeencoded(5, 2, 4, encodedcases[11].encoded)));
}

struct refusalcase {
    const char *name;
    std::string bitmap;
    std::string refusal; // or the text, for a bitmap that converts
};

// An 8-bit bitmap of 8 x 3 pixels with palette indices beyond 15: 0x30 at 2,2, then
// 37 at 5,1 and 0x40 at 7,1, in reading order; 0xBB fills nothing here.
std::string strayeightbit()
{
    // Made from 4-bit indices, so that the only ones above 15 are the three set below.
    std::string bitmap = makebitmap(8, patternrows(8, 3, 4), formof(8));
    const std::size_t bottom = bitmap.size() - 24; // rows of 8 bytes, bottom row first
    const std::size_t middle = bottom + 8;
    bitmap[bottom + 2] = '\x30';
    // The bottom row is stored first, so the 0x30 comes earlier in the file, but this pixel comes
    // earlier in reading order and is the one to be reported.
    bitmap[middle + 5] = 37;
    bitmap[middle + 7] = '\x40';
    return bitmap;
}

// bitmap with value stored little-endian at position.
std::string withfield(std::string bitmap, std::size_t position, std::uint32_t value)
{
    // The bitmap is taken by value, so the caller's copy stays as it was and calls can be nested
    // to spoil two fields at once.
    setfield(bitmap, position, value);
    return bitmap;
}

// Without the length the leading zero byte would make this an empty string. It must stay above the
// table that uses it, since these objects are initialised in the order they are defined.
const std::string eob("\x00\x01", 2);

// The text of a picture of one row, the pixels 1 and 1.
const std::string pixels11 = "#define WIDTH 2\n#define HEIGHT 1\nchar bitmap[] = {\n0xee,};\n";

// The fields changed by position are the pixel array's offset at 10, the information header's size
// at 14, the width at 18, the height at 22 and the bits per pixel at 28. Cases with two faults fix
// which one is named: 64 bits wins over a bad width, and cut pixel data wins over a stray index.
// The size case has 16384 x 16385 pixels, 16384 more than 2^28. Stray indices are reported as
// column, then row from the top: after one pixel of 0, the run 03 25 in the upper row is index 37
// at 1,0.
const refusalcase refusalcases[] = {
    {"8 bits, index 37 first in reading order", strayeightbit(),
     "More than 16 colours: index 37 at 5,1"},
    {"8 bits, stray index and the top row cut", strayeightbit().substr(0, 1078 + 20),
     "Incomplete pixel data"},
    {"8 bits, a pixel left as 187 at the bottom right", makebitmap(3, {"000", "00"}, formof(8)),
     "More than 16 colours: index 187 at 2,1"},
    {"RLE8 run of index 37",
     makeencoded(4, 2, 8, std::string("\x04\x00\x00\x00\x01\x00\x03\x25", 8) + eob),
     "More than 16 colours: index 37 at 1,0"},
    {"RLE8 absolute index 200",
     makeencoded(4, 1, 8, std::string("\x00\x03\x01\xc8\x02\x00", 6) + eob),
     "More than 16 colours: index 200 at 1,0"},
    {"RLE8 stray index past the row's end is dropped",
     makeencoded(2, 1, 8, std::string("\x02\x01\x01\x99", 4) + eob), pixels11},
    {"RLE8 stray index after the top row is dropped",
     makeencoded(2, 1, 8, std::string("\x02\x01\x00\x00\x01\x99", 6) + eob), pixels11},
    {"RLE without its end", makeencoded(4, 1, 8, std::string("\x04\x01", 2)),
     "Incomplete pixel data"},
    {"RLE cut in a code", makeencoded(4, 1, 8, std::string("\x04", 1)), "Incomplete pixel data"},
    {"RLE cut in an absolute run", makeencoded(4, 1, 8, std::string("\x00\x03\x01\x02", 4)),
     "Incomplete pixel data"},
    {"RLE cut in its padding", makeencoded(4, 1, 8, std::string("\x00\x03\x01\x02\x03", 5)),
     "Incomplete pixel data"},
    {"RLE cut in a delta", makeencoded(4, 1, 4, std::string("\x00\x02\x01", 3)),
     "Incomplete pixel data"},
    {"RLE of more than 2^28 pixels", makeencoded(16384, 16385, 8, eob), "Unsupported bitmap size"},
    {"RLE top row first", withfield(makeencoded(4, 1, 4, eob), 22, static_cast<std::uint32_t>(-1)),
     "Unsupported bitmap format: compression 2 with the top row first"},
    {"64 bits", withfield(makebitmap(3, {"000"}), 28, 64),
     "Unsupported bitmap format: 64 bits per pixel"},
    {"format before size", withfield(withfield(makebitmap(3, {"000"}), 28, 64), 18, 0xFFFFFFFF),
     "Unsupported bitmap format: 64 bits per pixel"},
    {"size before pixel data", withfield(makebitmap(3, {"000"}), 18, 0xFFFFFFFF),
     "Unsupported bitmap size"},
    {"information header of 8 bytes", withfield(makebitmap(3, {"000"}), 14, 8),
     "Unsupported bitmap format: information header of 8 bytes"},
    {"OS/2 1.x cut in its header", makebitmap(3, {"101"}, formof(1, 12)).substr(0, 25),
     "Incomplete header"},
    {"OS/2 1.x pixel array inside the headers",
     withfield(makebitmap(3, {"101"}, formof(1, 12)), 10, 25), "Incomplete pixel data"},
};

TEST(readbitmap, refusesinorderheaderformatsizepixelscolours)
{
    // The refusal comes back in place of the text, so the same comparison also serves the two
    // cases that convert because their stray index falls outside the picture.
    for (const refusalcase &c : refusalcases) {
        for (bool sizeknown : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (sizeknown ? ", size known" : ", size not known"));
            EXPECT_EQ(c.refusal, convertbitmap(c.bitmap, sizeknown));
        }
    }
}

} // namespace
