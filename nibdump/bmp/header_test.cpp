// nibdump tests: the headers, their fields, the checks of form and size, and the
// strides of rows.
#include "header.h"
#include "scratch.h"
#include "testbitmap.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// Runs the header functions over tables of cases, each test walking a table and comparing results
// with values written out by hand. The readheader tests go through real scratch files, since they
// are about where a file ends; the decodeheader tests skip the file and pass bytes through
// headerof, which pads a short string with zeros and drops what lies past 54 bytes. The checks of
// form and size start from a bitmapheader filled in directly, so they don't depend on the
// decoding. No state passes from one test to another.
headerbytes headerof(const std::string &bitmap)
{
    headerbytes bmpheader{};
    for (std::size_t i = 0; i < headersize && i < bitmap.size(); ++i)
        bmpheader[i] = static_cast<unsigned char>(bitmap[i]);
    return bmpheader;
}

struct headercase {
    const char *name;
    std::uint32_t infosize;
    std::size_t length; // bytes of the file, from its start
    bool whole;
};

// The lengths follow headerlength: 14 + min(infosize, 40), but at least 18. So 124 gives 54, 12
// gives 26, 16 gives 30, and 2 gives 18 rather than 16. Each cut row after the size field is one
// byte short of that.
const headercase headercases[] = {
    {"nothing", 40, 0, false},
    {"cut in the size field", 40, 17, false},
    {"Windows, whole", 40, 54, true},
    {"Windows, cut", 40, 53, false},
    {"version 5: 40 bytes of it", 124, 54, true},
    {"OS/2 1.x, whole", 12, 26, true},
    {"OS/2 1.x, cut", 12, 25, false},
    {"OS/2 2.x of 16 bytes", 16, 30, true},
    {"OS/2 2.x of 16 bytes, cut", 16, 29, false},
    {"a size no form has", 2, 18, true},
};

struct startcase {
    const char *name;
    std::string start;
    headerread found;
};

// readheader compares the first two bytes before it reads more, so "BA" is notbmp though the file
// is far too short, while "BM" alone is incomplete. The PNG row is longer than 54 bytes, so its
// signature alone refuses it.
const startcase startcases[] = {
    {"an empty file", "", headerread::incomplete},
    {"one byte", "B", headerread::incomplete},
    {"BM alone", "BM", headerread::incomplete},
    {"an OS/2 bitmap array", "BA", headerread::notbmp},
    {"two bytes", "MB", headerread::notbmp},
    {"a PNG file", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(60, '\0'), headerread::notbmp},
};

TEST(readheader, tellsafilethatisnotabitmapbyitsfirsttwobytes)
{
    for (const startcase &c : startcases) {
        SCOPED_TRACE(c.name);
        std::FILE *f = scratch(c.start);
        bytesource source(f);
        headerbytes bmpheader{};
        EXPECT_EQ(c.found, readheader(source, bmpheader));
        std::fclose(f);
    }
}

TEST(readheader, readstheinformationheaderasfarasitssizesays)
{
    // The pattern holds line feed, carriage return, Ctrl-Z, zero and 0xff, bytes that a text-mode
    // read or a zero-terminated copy could change or stop at. The index stays below 6, which
    // leaves out the literal's own terminator.
    std::string bytes;
    for (int i = 0; i < 60; ++i)
        bytes += "\x0a\x0d\x1a\x20\x00\xff"[i % 6];
    for (const headercase &c : headercases) {
        SCOPED_TRACE(c.name);
        std::string file = "BM" + bytes.substr(2);
        setfield(file, 14, c.infosize);
        // Cut only after the size is set, so that the 17-byte row loses the last byte of the size
        // field itself. The string has 60 bytes and the longest row 54, so this never lengthens
        // it.
        file.resize(c.length);
        std::FILE *f = scratch(file);
        bytesource source(f);
        headerbytes bmpheader{};
        EXPECT_EQ(c.whole ? headerread::complete : headerread::incomplete,
                  readheader(source, bmpheader));
        // The file ends exactly at the expected length, so a request for even one byte more would
        // have come back incomplete. A failed read promises nothing about the buffer, so its bytes
        // are compared only here.
        if (c.whole) {
            EXPECT_EQ(file, std::string(bmpheader.begin(), bmpheader.begin() + c.length));
            EXPECT_EQ(static_cast<long>(c.length), std::ftell(f));
        }
        std::fclose(f);
    }
}

// The strings are built with an explicit length of 4, as a plain literal would end at its first
// zero byte.
struct fieldcase {
    const char *name;
    std::string bytes; // four bytes as the file holds them
    std::int32_t value;
};

// The lowest byte comes first: 0a 0d 1a 20 is 0x201a0d0a, and 00 00 00 80 sets only the sign bit,
// which gives INT32_MIN.
const fieldcase fieldcases[] = {
    {"line feed", std::string("\x0a\x00\x00\x00", 4), 10},
    {"carriage return", std::string("\x0d\x00\x00\x00", 4), 13},
    {"Ctrl-Z", std::string("\x1a\x00\x00\x00", 4), 26},
    {"blank", std::string("\x20\x00\x00\x00", 4), 32},
    {"zero", std::string("\x00\x00\x00\x00", 4), 0},
    {"0xff", std::string("\xff\x00\x00\x00", 4), 255},
    {"every byte", std::string("\x0a\x0d\x1a\x20", 4), 0x201a0d0a},
    {"high byte 1", std::string("\x00\x00\x00\x01", 4), 16777216},
    {"high bit set", std::string("\x00\x00\x00\x80", 4), INT32_MIN},
    {"all bits set", std::string("\xff\xff\xff\xff", 4), -1},
    {"largest", std::string("\xff\xff\xff\x7f", 4), INT32_MAX},
};

TEST(decodeheader, readsfourlittleendiansignedfields)
{
    for (const fieldcase &c : fieldcases) {
        SCOPED_TRACE(c.name);
        for (std::size_t position : {10, 18, 22}) {
            // The filler is not zero so that a misplaced read shows: 0a 00 00 00 read one byte
            // late gives 0x77000000 instead of 10.
            std::string bitmap(54, '\x77');
            // Size 40 selects the 32-bit fields; with 12, width and height would be 16-bit values
            // at 18 and 20.
            setfield(bitmap, 14, 40);
            bitmap.replace(position, 4, c.bytes);
            const bitmapheader header = decodeheader(headerof(bitmap));
            const std::int32_t got = position == 10   ? header.offset
                                     : position == 18 ? header.width
                                                      : header.height;
            EXPECT_EQ(c.value, got) << "at " << position;
        }
    }
}

// Compression counts only if the header reaches byte 34: size 19 ends at 14 + 19 = 33 and leaves
// it 0, size 20 ends at 34 and reads it.
struct layoutcase {
    const char *name;
    std::uint32_t infosize;
    std::int32_t width, height;
    std::uint16_t bitsperpixel;
    std::uint32_t compression;
};

// Header bytes 18 to 33 hold ff fe 01 00 | 03 00 02 00 | 04 01 08 00 | 02 00 00 80.
const layoutcase layoutcases[] = {
    {"OS/2 1.x: 16-bit fields at 18, 20 and 24", 12, 0xfeff, 1, 2, 0},
    {"OS/2 2.x of 16 bytes: no compression", 16, 0x1feff, 0x20003, 8, 0},
    {"OS/2 2.x of 19 bytes: compression cut", 19, 0x1feff, 0x20003, 8, 0},
    {"OS/2 2.x of 20 bytes", 20, 0x1feff, 0x20003, 8, 0x80000002},
    {"Windows", 40, 0x1feff, 0x20003, 8, 0x80000002},
    {"version 5", 124, 0x1feff, 0x20003, 8, 0x80000002},
    {"a size no form has", 13, 0, 0, 0, 0},
};

TEST(decodeheader, readsthefieldsthatthelayoutholds)
{
    for (const layoutcase &c : layoutcases) {
        SCOPED_TRACE(c.name);
        std::string bitmap(54, '\0');
        setfield(bitmap, 14, c.infosize);
        // The same 16 bytes go in for each size, so a 0 expected for compression comes from the
        // layout's limit and not from the data, which holds 0x80000002 there.
        bitmap.replace(18, 16,
                       std::string("\xff\xfe\x01\x00\x03\x00\x02\x00"
                                   "\x04\x01\x08\x00\x02\x00\x00\x80",
                                   16));
        const bitmapheader header = decodeheader(headerof(bitmap));
        EXPECT_EQ(c.infosize, header.infosize);
        EXPECT_EQ(c.width, header.width);
        EXPECT_EQ(c.height, header.height);
        EXPECT_EQ(c.bitsperpixel, header.bitsperpixel);
        EXPECT_EQ(c.compression, header.compression);
    }
}

TEST(rowstride, raisesthepixelbytestoamultipleoffour)
{
    // Width and stride at 4 bits per pixel: 9 pixels take 36 bits, (36 + 31) / 32 * 4 = 8. For
    // INT32_MAX the bit count passes 32 bits, so the sum must be done in 64.
    const std::pair<std::uint64_t, std::uint64_t> cases[] = {
        {0, 0},
        {1, 4},
        {2, 4},
        {7, 4},
        {8, 4},
        {9, 8},
        {16, 8},
        {17, 12},
        {100, 52},
        {127, 64},
        {8191, 4096},
        {8192, 4096},
        {INT32_MAX, 1073741824},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.second, stridefor(c.first, 4)) << "width " << c.first;
    // Other depths: the pixel bytes of a row, and the stride that holds them.
    struct depthcase {
        std::uint64_t width;
        unsigned int bits;
        std::uint64_t bytes, stride;
    };
    // 17 pixels of 2 bits are 34 bits: 5 bytes once rounded up to whole bytes, 8 once raised to a
    // multiple of 4.
    const depthcase depthcases[] = {
        {1, 1, 1, 4}, {9, 1, 2, 4}, {33, 1, 5, 8}, {3, 2, 1, 4}, {17, 2, 5, 8},
        {5, 4, 3, 4}, {3, 8, 3, 4}, {5, 8, 5, 8},  {0, 8, 0, 0}, {4096, 8, 4096, 4096},
    };
    for (const depthcase &c : depthcases) {
        SCOPED_TRACE("width " + std::to_string(c.width) + ", " + std::to_string(c.bits) + " bits");
        EXPECT_EQ(c.bytes, rowbytesfor(c.width, c.bits));
        EXPECT_EQ(c.stride, stridefor(c.width, c.bits));
    }
}

struct formatcase {
    const char *name;
    std::uint32_t infosize;
    std::uint16_t bitsperpixel;
    std::uint32_t compression;
    std::int32_t height;
    const char *refused; // "" for a form that converts
};

// Refusals follow the order of the checks: header size, then depth, then compression, so 64 bits
// with compression 3 reports only the depth. 0x104 and 0x01000000 have low bytes that would pass
// by themselves, which shows that the whole field is compared. Bit fields need a header of at
// least 40 bytes other than 64, hence the refusals at 16 and 64.
const formatcase formatcases[] = {
    {"4-bit", 40, 4, 0, 1, ""},
    {"1-bit", 40, 1, 0, 1, ""},
    {"2-bit", 40, 2, 0, 1, ""},
    {"8-bit", 40, 8, 0, 1, ""},
    {"top-down", 40, 4, 0, -1, ""},
    {"RLE8", 40, 8, 1, 1, ""},
    {"RLE4", 40, 4, 2, 1, ""},
    {"version 5 header", 124, 4, 0, 1, ""},
    {"OS/2 1.x header", 12, 1, 0, 1, ""},
    {"OS/2 2.x header", 16, 8, 0, 1, ""},
    {"information header of 8 bytes", 8, 4, 0, 1, "information header of 8 bytes"},
    {"information header of 13 bytes", 13, 4, 0, 1, "information header of 13 bytes"},
    {"16-bit", 40, 16, 0, 1, ""},
    {"24-bit", 40, 24, 0, 1, ""},
    {"32-bit", 40, 32, 0, 1, ""},
    {"16-bit bit fields", 40, 16, 3, 1, ""},
    {"32-bit bit fields with alpha", 40, 32, 6, 1, ""},
    {"32-bit bit fields in a version 5 header", 124, 32, 3, 1, ""},
    {"24-bit bit fields", 40, 24, 3, 1, "compression 3 with 24 bits per pixel"},
    {"16-bit bit fields after an OS/2 2.x header", 16, 16, 3, 1, "compression 3"},
    {"32-bit OS/2 2.x Huffman", 64, 32, 3, 1, "compression 3"},
    {"24-bit RLE", 40, 24, 4, 1, "compression 4"},
    {"64-bit", 40, 64, 0, 1, "64 bits per pixel"},
    {"no bits", 40, 0, 0, 1, "0 bits per pixel"},
    {"4 in the low byte only", 40, 0x104, 0, 1, "260 bits per pixel"},
    {"bit fields", 40, 4, 3, 1, "compression 3"},
    {"compression in the high byte", 40, 4, 0x01000000, 1, "compression 16777216"},
    {"RLE8 of 4 bits", 40, 4, 1, 1, "compression 1 with 4 bits per pixel"},
    {"RLE4 of 8 bits", 40, 8, 2, 1, "compression 2 with 8 bits per pixel"},
    {"RLE4 top row first", 40, 4, 2, -1, "compression 2 with the top row first"},
    {"bits checked before compression", 40, 64, 3, 1, "64 bits per pixel"},
};

TEST(unsupportedformat, namesthefirstfieldthatnoformhas)
{
    for (const formatcase &c : formatcases) {
        SCOPED_TRACE(c.name);
        bitmapheader header{};
        header.infosize = c.infosize;
        header.width = 3;
        header.height = c.height;
        header.bitsperpixel = c.bitsperpixel;
        header.compression = c.compression;
        // One side is a std::string, so this compares the text and not pointers.
        EXPECT_EQ(c.refused, unsupportedformat(header));
    }
}

struct sizecase {
    const char *name;
    std::int32_t width, height;
    std::uint32_t compression;
    bool supported;
};

// 16384 * 16384 is exactly 2^28, the most a compressed picture may claim; 268435457 * 1 is one
// more. Uncompressed pictures have no such limit, and INT32_MAX squared still fits the 64-bit
// product. INT32_MIN is refused as a height though -3 is accepted, because its row count has no
// positive 32-bit value.
const sizecase sizecases[] = {
    {"empty", 0, 0, 0, true},
    {"bottom-up", 5, 3, 0, true},
    {"top-down", 5, -3, 0, true},
    {"negative width", -5, 3, 0, false},
    {"least height", 5, INT32_MIN, 0, false},
    {"largest uncompressed", INT32_MAX, INT32_MAX, 0, true},
    {"RLE of 2^28 pixels", 16384, 16384, 1, true},
    {"RLE of one pixel more", 268435457, 1, 2, false},
    {"RLE of 2^28 + 16384 pixels", 16384, 16385, 1, false},
};

TEST(supportedsize, wantsrowsandcompressedpicturesthatfit)
{
    for (const sizecase &c : sizecases) {
        SCOPED_TRACE(c.name);
        // The depth stays 0, as supportedsize looks only at width, height and whether compression
        // is 0.
        bitmapheader header{};
        header.width = c.width;
        header.height = c.height;
        header.compression = c.compression;
        EXPECT_EQ(c.supported, supportedsize(header));
    }
}

} // namespace
