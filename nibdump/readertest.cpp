// nibdump tests: the header and the pixel array read from bitmaps built in memory.
#include "nibdump.h"
#include "testbitmap.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// Copies at most headersize bytes into a zeroed header, so a shorter string leaves the rest 0.
// Tests of decodeheader and isfourbit get their header this way, with no stream involved.
headerbytes headerof(const std::string &bitmap)
{
    headerbytes bmpheader{};
    for (std::size_t i = 0; i < headersize && i < bitmap.size(); ++i)
        bmpheader[i] = static_cast<unsigned char>(bitmap[i]);
    return bmpheader;
}

// The six repeated bytes are ones that a text-mode or blank-skipping read could change, drop or
// take for the end. With 60 bytes in the stream, a position of 54 shows that nothing after the
// header was consumed.
TEST(readheader, readsthefirst54bytesunchanged)
{
    std::string bytes;
    // i % 6 stays within the six bytes written, so the zero among them is taken as data and the
    // literal's own terminator isn't reached.
    for (int i = 0; i < 60; ++i)
        bytes += "\x0a\x0d\x1a\x20\x00\xff"[i % 6];
    std::FILE *f = scratch(bytes);
    headerbytes bmpheader;
    ASSERT_TRUE(readheader(f, bmpheader));
    EXPECT_EQ(bytes.substr(0, 54), std::string(bmpheader.begin(), bmpheader.end()));
    EXPECT_EQ(54, std::ftell(f));
    std::fclose(f);

    // Nothing at all, a single byte, and one byte less than a header: a partial read must count as
    // a failure.
    for (std::size_t length : {0, 1, 53}) {
        SCOPED_TRACE(length);
        std::FILE *shortfile = scratch(bytes.substr(0, length));
        EXPECT_FALSE(readheader(shortfile, bmpheader));
        std::fclose(shortfile);
    }
}

struct fieldcase {
    const char *name;
    std::string bytes; // four bytes as the file holds them
    std::int32_t value;
};

// Each string is built with its length of 4, as a zero byte would otherwise end it early. The
// lowest byte comes first: 0a 0d 1a 20 is 0x201a0d0a.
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

// Tries each value in each of the four fields, so a field read with the wrong width, sign or byte
// order fails by name and position.
TEST(decodeheader, readsfourlittleendiansignedfields)
{
    for (const fieldcase &c : fieldcases) {
        SCOPED_TRACE(c.name);
        for (std::size_t position : {2, 10, 18, 22}) {
            // The filler isn't zero, so a field read one byte off takes in a 0x77 and gives a
            // wrong value.
            std::string bitmap(54, '\x77');
            bitmap.replace(position, 4, c.bytes);
            const bitmapheader header = decodeheader(headerof(bitmap));
            const std::int32_t got = position == 2    ? header.filesize
                                     : position == 10 ? header.offset
                                     : position == 18 ? header.width
                                                      : header.height;
            EXPECT_EQ(c.value, got) << "at " << position;
        }
    }
}

// The values need their high bytes: 04 01 is 0x104, which a one-byte read would give as 4, and 02
// 00 00 80 is 0x80000002, which must stay unsigned.
TEST(decodeheader, readsthepixelformat)
{
    std::string bitmap(54, '\0');
    bitmap.replace(14, 4, std::string("\x7c\x00\x00\x00", 4));
    bitmap.replace(28, 2, std::string("\x04\x01", 2));
    bitmap.replace(30, 4, std::string("\x02\x00\x00\x80", 4));
    const bitmapheader header = decodeheader(headerof(bitmap));
    EXPECT_EQ(124U, header.infosize);
    EXPECT_EQ(0x104U, header.bitsperpixel);
    EXPECT_EQ(0x80000002U, header.compression);
}

// Two pixels share a byte, and a row is filled up to a multiple of 4: width 9 takes 5 bytes, so 8.
// For INT32_MAX the result still fits, but adding 1 to the width in 32 bits would overflow.
TEST(computestride, raisesthepixelbytestoamultipleoffour)
{
    const std::pair<std::int32_t, std::int32_t> cases[] = {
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
        EXPECT_EQ(c.second, computestride(c.first)) << "width " << c.first;
}

struct formatcase {
    const char *name;
    std::uint32_t infosize;
    std::uint16_t bitsperpixel;
    std::uint32_t compression;
    bool fourbit;
};

// The accepted rows need an info size of 40 or more, a depth of exactly 4 and compression 0; each
// refused row breaks one of these. 0x104 and 0x01000000 would pass if only the low byte were
// compared.
const formatcase formatcases[] = {
    {"4-bit", 40, 4, 0, true},
    {"version 4 header", 108, 4, 0, true},
    {"version 5 header", 124, 4, 0, true},
    {"core header", 12, 4, 0, false},
    {"header of 39 bytes", 39, 4, 0, false},
    {"1-bit", 40, 1, 0, false},
    {"8-bit", 40, 8, 0, false},
    {"24-bit", 40, 24, 0, false},
    {"4 in the low byte only", 40, 0x104, 0, false},
    {"run-length encoded", 40, 4, 2, false},
    {"bit fields", 40, 4, 3, false},
    {"compression in the high byte", 40, 4, 0x01000000, false},
};

TEST(isfourbit, acceptsonlyuncompressed4bitpixels)
{
    for (const formatcase &c : formatcases) {
        SCOPED_TRACE(c.name);
        std::string bitmap = makebitmap(3, {"012"});
        setfield(bitmap, 14, c.infosize);
        // The depth is two bytes wide; a four-byte write here would run into the compression at
        // offset 30.
        setfield(bitmap, 28, c.bitsperpixel, 2);
        setfield(bitmap, 30, c.compression);
        EXPECT_EQ(c.fourbit, isfourbit(decodeheader(headerof(bitmap))));
    }
}

// filesize is what the header states and knownsize the real length, and the pixels must end within
// both. From offset 118, 11 bytes end at 129, so 129 holds and 128 in either one doesn't.
struct holdscase {
    const char *name;
    std::int32_t width, height, offset, filesize;
    std::int64_t knownsize; // -1: not known
    bool holds;
};

// Width 5 and height 3 take 2 * 4 + 3 = 11 bytes from offset.
const holdscase holdscases[] = {
    {"all there", 5, 3, 118, 130, 130, true},
    {"the top row's fill missing", 5, 3, 118, 129, 129, true},
    {"one pixel byte short in the header", 5, 3, 118, 128, 200, false},
    {"one pixel byte short in the file", 5, 3, 118, 129, 128, false},
    {"size not known", 5, 3, 118, 129, -1, true},
    {"size not known, header short", 5, 3, 118, 128, -1, false},
    {"offset 54", 5, 3, 54, 65, 65, true},
    {"offset 53", 5, 3, 53, 65, 65, false},
    {"offset 0", 5, 3, 0, 65, 65, false},
    {"negative offset", 5, 3, -100, 65, 65, false},
    {"offset beyond the file size", 5, 3, 200, 100, 1000, false},
    {"offset past the end of the file", 5, 3, 200, 211, 150, false},
    {"negative file size", 5, 3, 118, -1, 1000, false},
    {"30000 x 30000 on 60 bytes", 30000, 30000, 54, 450000054, 60, false},
    {"largest sizes", INT32_MAX, INT32_MAX, 54, INT32_MAX, INT64_MAX, false},
    {"width 0 needs nothing", 0, 3, 0, 0, 54, true},
    {"height 0 needs nothing", 5, 0, -1, -1, 54, true},
};

// The largest sizes multiply to about 2^61 bytes, which needs 64-bit arithmetic. Empty pictures
// hold even with an offset of 0 or -1, so emptiness has to be decided before the offset is judged.
TEST(holdspixels, wantseverypixelbyteinsidethearrayandthefile)
{
    for (const holdscase &c : holdscases) {
        SCOPED_TRACE(c.name);
        // Zeroed first, so that a case depends on nothing but the four fields set below and its
        // known size.
        bitmapheader header{};
        header.width = c.width;
        header.height = c.height;
        header.offset = c.offset;
        header.filesize = c.filesize;
        EXPECT_EQ(c.holds, holdspixels(header, c.knownsize));
    }
}

// The pixel buffer's bytes as a string.
std::string held(const pixelbuffer &pixels)
{
    // The length comes from pixels.size, so zero bytes don't end the string, and what an
    // incomplete capture kept can be compared too.
    return std::string(reinterpret_cast<const char *>(pixels.bytes.get()), pixels.size);
}

// Captures the pixels of bitmap from a scratch stream, the file size known or not.
capture capturefrom(const std::string &bitmap, bool sizeknown, pixelbuffer &pixels,
                    long *position = nullptr)
{
    std::FILE *f = scratch(bitmap);
    headerbytes bmpheader;
    // Reading the header leaves the stream at byte 54, where capturepixels goes on. EXPECT_TRUE is
    // used because ASSERT_TRUE can't stand in a function that returns a value.
    EXPECT_TRUE(readheader(f, bmpheader));
    const capture result =
        capturepixels(f, decodeheader(bmpheader),
                      sizeknown ? static_cast<std::int64_t>(bitmap.size()) : -1, pixels);
    // Has to be asked before the stream is closed.
    if (position)
        *position = std::ftell(f);
    std::fclose(f);
    return result;
}

TEST(capturepixels, capturesthepixelarrayinfileorder)
{
    const std::string bitmap = makebitmap(5, {"01234", "56789", "abcde"});
    // The pixel array starts after 54 bytes of headers and a colour table of 64.
    const std::string rows = bitmap.substr(118);
    ASSERT_EQ(12U, rows.size());
    for (bool sizeknown : {true, false}) {
        SCOPED_TRACE(sizeknown ? "size known" : "size not known");
        pixelbuffer pixels;
        EXPECT_EQ(capture::complete, capturefrom(bitmap, sizeknown, pixels));
        EXPECT_EQ(5, pixels.width);
        EXPECT_EQ(3, pixels.height);
        EXPECT_EQ(4, pixels.rowstride);
        // The bottom row comes first, two pixels to a byte with the left one in the high half:
        // "abcde" is ab cd e-, and the unused half and the fill byte hold b.
        EXPECT_EQ(std::string("\xab\xcd\xeb\xbb\x56\x78\x9b\xbb\x01\x23\x4b\xbb", 12),
                  held(pixels));
    }
}

TEST(capturepixels, startsatoffset54)
{
    std::string bitmap = makebitmap(5, {"01234", "56789"});
    // Sixteen entries of 4 bytes go, which moves the pixel array from 118 to 54, the lowest offset
    // accepted.
    bitmap.erase(54, 64); // no colour table
    setfield(bitmap, 10, 54);
    // Set after the erasing, since it takes the length as it now is: 54 + 8 = 62.
    setfield(bitmap, 2, static_cast<std::uint32_t>(bitmap.size()));
    pixelbuffer pixels;
    EXPECT_EQ(capture::complete, capturefrom(bitmap, true, pixels));
    EXPECT_EQ(std::string("\x56\x78\x9b\xbb\x01\x23\x4b\xbb", 8), held(pixels));
}

TEST(capturepixels, readsnothingbeyondthestatedsizeorthebuffer)
{
    const std::string bitmap = makebitmap(5, {"01234", "56789"}); // 126 bytes
    for (bool sizeknown : {true, false}) {
        SCOPED_TRACE(sizeknown ? "size known" : "size not known");
        std::string longer = bitmap + "more bytes after the pixel array";
        pixelbuffer pixels;
        long position = 0;
        EXPECT_EQ(capture::complete, capturefrom(longer, sizeknown, pixels, &position));
        EXPECT_EQ(bitmap.substr(118), held(pixels));
        // 118 + 2 * 4 = 126: the stream stops right after the array, although more bytes follow.
        EXPECT_EQ(126, position);

        // 200 is also more than the 158 bytes there are, so the size stated must serve neither as
        // the amount to read nor as a reason to refuse.
        setfield(longer, 2, 200); // the header states more than the rows take
        // pixels still holds the first capture, which this one must replace and not add to.
        EXPECT_EQ(capture::complete, capturefrom(longer, sizeknown, pixels, &position));
        EXPECT_EQ(bitmap.substr(118), held(pixels));
        EXPECT_EQ(126, position);
    }
}

TEST(capturepixels, takesashortlastrowfill)
{
    // The last row stored needs only its 3 pixel bytes, so 4 + 3 = 7 are enough. The header still
    // states 126 bytes for a file of 125.
    const std::string bitmap = makebitmap(5, {"01234", "56789"}).substr(0, 118 + 7);
    pixelbuffer pixels;
    EXPECT_EQ(capture::complete, capturefrom(bitmap, true, pixels));
    // Seven bytes are held, not eight: the missing fill isn't made up.
    EXPECT_EQ(std::string("\x56\x78\x9b\xbb\x01\x23\x4b", 7), held(pixels));
}

struct shortcase {
    const char *name;
    std::size_t length; // bytes of the file kept
    std::uint32_t filesize, offset;
};

// The first three cases cut the file and leave the header right; the others keep all 126 bytes and
// falsify one field. 124 is one byte less than the 125 needed, and an offset of 127 makes size
// minus offset negative, which unsigned arithmetic would turn into a huge number.
TEST(capturepixels, refusesmissingpixelbytes)
{
    const std::string bitmap = makebitmap(5, {"01234", "56789"}); // needs 118 + 7 bytes
    const shortcase cases[] = {
        {"file cut in the top row", 124, 126, 118},
        {"file cut in the colour table", 100, 126, 118},
        {"file of the header only", 54, 126, 118},
        {"file size stated short", 126, 124, 118},
        {"offset before the header's end", 126, 126, 50},
        {"offset past the file size", 126, 126, 127},
    };
    for (const shortcase &c : cases) {
        // With the size known, a cut file can be told from the numbers; without it, only from the
        // reading coming up short.
        for (bool sizeknown : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (sizeknown ? ", size known" : ", size not known"));
            // Cut before the fields are set; the shortest length, 54, still contains both.
            std::string cut = bitmap.substr(0, c.length);
            setfield(cut, 2, c.filesize);
            setfield(cut, 10, c.offset);
            pixelbuffer pixels;
            EXPECT_EQ(capture::incomplete, capturefrom(cut, sizeknown, pixels));
        }
    }
}

TEST(capturepixels, growsthebufferonlyasbytesarrive)
{
    // 4096 x 1024 pixels take 2 MiB: where the size is not known the buffer doubles
    // from 1 MiB, and a header claiming 30000 x 30000 on a few bytes costs no more.
    const std::string row(2048, '\x5a');
    // With no rows this is just the headers and colour table, 118 bytes, to which the test adds
    // its own size fields and rows.
    std::string bitmap = makebitmap(0, {});
    setfield(bitmap, 18, 4096);
    setfield(bitmap, 22, 1024);
    std::string rows;
    // Each row ends in the low byte of its number, so that a row lost, repeated or moved as the
    // buffer grows shows up. The byte starts again at 0 with row 256.
    for (int y = 0; y < 1024; ++y)
        rows += row.substr(0, 2047) + static_cast<char>(y);
    setfield(bitmap, 2, static_cast<std::uint32_t>(118 + rows.size()));
    pixelbuffer pixels;
    EXPECT_EQ(capture::complete, capturefrom(bitmap + rows, false, pixels));
    EXPECT_EQ(rows, held(pixels));

    std::string huge = makebitmap(0, {}) + "pixels";
    setfield(huge, 18, 30000);
    setfield(huge, 22, 30000);
    // 30000 pixels take 15000 bytes, times 30000 rows: the header agrees with itself, so only the
    // missing bytes can give it away.
    setfield(huge, 2, 118 + 450000000);
    EXPECT_EQ(capture::incomplete, capturefrom(huge, false, pixels));
    // The bytes that did arrive are kept, and nothing is left of the 2 MiB captured before.
    EXPECT_EQ("pixels", held(pixels));
}

// An offset of 0 is refused for a picture with pixels, so a complete capture here shows that the
// empty size is noticed first.
TEST(capturepixels, needsnothingforanemptypicture)
{
    std::string bitmap = makebitmap(0, {"", ""});
    setfield(bitmap, 10, 0); // never looked at
    pixelbuffer pixels;
    EXPECT_EQ(capture::complete, capturefrom(bitmap, true, pixels));
    EXPECT_EQ(0U, pixels.size);
}

} // namespace
