// nibdump tests: the pixel array read from bitmaps built in memory, streamed or held.
#include "nibdump/bmp/heldrows.h"
#include "nibdump/bmp/reader.h"
#include "nibdump/bmp/streamedrows.h"
#include "nibdump/testconvert.h"

#include <gtest/gtest.h>

namespace {

// The pixel buffer's bytes as a string.
std::string held(const picture &bitmap)
{
    // The cast gives null for rows of another kind, and for a picture left without rows after a
    // refusal; both come back as "not held" instead of being dereferenced.
    const auto *rows = dynamic_cast<const heldrows *>(bitmap.rows.get());
    if (!rows)
        return "not held";
    const pixelbuffer &pixels = rows->buffer();
    // The length is passed because held rows may contain zero bytes, at which a plain C string
    // would end.
    return std::string(reinterpret_cast<const char *>(pixels.bytes.get()), pixels.size);
}

// The stored rows that bitmap streams from its file; null for rows held.
const storedrows *streamed(const picture &bitmap)
{
    const auto *rows = dynamic_cast<const streamedrows *>(bitmap.rows.get());
    // The pointer reaches into rows that the picture owns, so it is good only until that picture
    // is read into again or destroyed.
    return rows ? &rows->stored() : nullptr;
}

// Reads bitmap from a scratch stream, the file size known or not; the refusal, if any.
std::string readfrom(const std::string &bitmap, bool sizeknown, picture &read)
{
    // The stream is closed before returning, so streamed rows in the result may be asked where
    // they are stored but not read; held rows have their own bytes.
    std::FILE *f = scratch(bitmap);
    bytesource source(f);
    std::string refusal =
        readbitmap(source, sizeknown ? static_cast<std::int64_t>(bitmap.size()) : -1, read);
    std::fclose(f);
    return refusal;
}

// A bitmap and the place its rows should be found: offset, width, height, bits and top-down flag.
// The offset is 14 + the information header + the colour table: 14 + 40 + 16 * 4 = 118, 14 + 40 +
// 256 * 4 = 1078, 14 + 12 + 2 * 3 = 32.
struct streamcase {
    const char *name;
    std::string bitmap;
    storedrows rows; // where the file stores them
};

TEST(readbitmap, leavesuncompressedrowsinafileofknownsize)
{
    const std::vector<std::string> rows = {"01234", "56789", "abcde"};
    const streamcase cases[] = {
        {"4 bits", makebitmap(5, rows), {118, 5, 3, 4, false}},
        {"4 bits, top row first", makebitmap(5, rows, formof(4, 40, true)), {118, 5, 3, 4, true}},
        {"8 bits", makebitmap(5, rows, formof(8)), {1078, 5, 3, 8, false}},
        {"1 bit, OS/2 1.x", makebitmap(5, {"01001"}, formof(1, 12)), {32, 5, 1, 1, false}},
    };
    for (const streamcase &c : cases) {
        SCOPED_TRACE(c.name);
        picture read;
        ASSERT_EQ("", readfrom(c.bitmap, true, read));
        const storedrows *stored = streamed(read);
        // This must stop the test, since the lines below dereference the pointer.
        ASSERT_NE(nullptr, stored);
        EXPECT_EQ(c.rows.offset, stored->offset);
        EXPECT_EQ(c.rows.width, stored->width);
        EXPECT_EQ(c.rows.height, stored->height);
        EXPECT_EQ(c.rows.bits, stored->bits);
        EXPECT_EQ(c.rows.topdown, stored->topdown);
        EXPECT_EQ(c.rows.width, static_cast<std::uint64_t>(read.size.width));
        EXPECT_EQ(c.rows.height, static_cast<std::uint64_t>(read.size.height));

        // Reading into the same picture drops the rows that stored points to, so the comparisons
        // with it have to come first.
        EXPECT_EQ("", readfrom(c.bitmap, false, read)); // as from a pipe: held
        EXPECT_EQ(nullptr, streamed(read));
        // Whatever the stored depth, 5 pixels are held as 3 bytes of nibbles, padded to 4.
        EXPECT_EQ(c.rows.height * 4, held(read).size());
    }
    picture read; // RLE data is decoded whatever the file
    // One run of four pixels of index 3, then the end of the bitmap. A row of 4 pixels has a
    // stride of 4, below the 8 from which a file of known size is decoded a row at a time, so the
    // buffer is filled: 2 * 4 = 8 bytes.
    EXPECT_EQ("", readfrom(makeencoded(4, 2, 8, std::string("\x04\x03\x00\x01", 4)), true, read));
    EXPECT_EQ(nullptr, streamed(read));
    EXPECT_EQ(8U, held(read).size());
}

TEST(readbitmap, capturesfourbitrowsinfileorder)
{
    picture read;
    EXPECT_EQ("", readfrom(makebitmap(5, {"01234", "56789", "abcde"}), false, read));
    EXPECT_EQ(5, read.size.width);
    EXPECT_EQ(3, read.size.height);
    // Bottom-up 4-bit rows are read as they stand, so the fill comes through too: the b nibble
    // after e and the bb byte at each row's end.
    EXPECT_EQ(std::string("\xab\xcd\xeb\xbb\x56\x78\x9b\xbb\x01\x23\x4b\xbb", 12), held(read));
}

// A negative height or a depth other than the held one rules out reading rows as they stand, even
// for 4-bit data, so both cases go through the row conversion.
TEST(readbitmap, turnsotherformsintofourbitrowsbottomrowfirst)
{
    // The fill bytes become 0; a fill nibble inside a stored byte stays as it was.
    const std::pair<bitmapform, std::string> cases[] = {
        {formof(4, 40, true), std::string("\xab\xcd\xeb\x00\x56\x78\x9b\x00\x01\x23\x4b\x00", 12)},
        {formof(8), std::string("\xab\xcd\xe0\x00\x56\x78\x90\x00\x01\x23\x40\x00", 12)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first.topdown ? "top-down" : "8 bits");
        picture read;
        EXPECT_EQ("", readfrom(makebitmap(5, {"01234", "56789", "abcde"}, c.first), false, read));
        // The header states -3 for the top-down case; the picture gets the absolute value.
        EXPECT_EQ(3, read.size.height);
        EXPECT_EQ(c.second, held(read));
    }
}

TEST(readbitmap, readsthefourbitpixelarrayat54)
{
    std::string bitmap = makebitmap(5, {"01234", "56789"});
    bitmap.erase(54, 64); // no colour table
    // 54 is 14 + 40, the end of the headers and so the lowest offset accepted.
    setfield(bitmap, 10, 54);
    // The rows are joined top row first without fill, ten pixels in five bytes, each index i
    // appearing as 15 - i: 0 as f, 9 as 6.
    EXPECT_EQ("#define WIDTH 5\n#define HEIGHT 2\nchar bitmap[] = {\n0xfe,0xdc,0xba,0x98,0x76,};\n",
              convertbitmap(bitmap));
}

TEST(readbitmap, readsnothingbeyondtherowswhatevertheheadersays)
{
    std::string bitmap = makebitmap(5, {"01234", "56789"}) + "more bytes after the rows";
    // The bitmap proper is 118 + 2 * 4 = 126 bytes long; the other values are too small or too
    // large.
    for (std::uint32_t filesize : {0U, 100U, 126U, 200U, 0xFFFFFFFFU}) {
        SCOPED_TRACE(filesize);
        setfield(bitmap, 2, filesize); // not looked at
        picture read;
        EXPECT_EQ("", readfrom(bitmap, false, read));
        EXPECT_EQ(bitmap.substr(118, 8), held(read));
        EXPECT_EQ(
            "#define WIDTH 5\n#define HEIGHT 2\nchar bitmap[] = {\n0xfe,0xdc,0xba,0x98,0x76,};\n",
            convertbitmap(bitmap));
    }
}

TEST(readbitmap, takesashortlastrowfill)
{
    const std::string text =
        "#define WIDTH 5\n#define HEIGHT 2\nchar bitmap[] = {\n0xfe,0xdc,0xba,0x98,0x76,};\n";
    // The bottom row's 4 bytes and the top row's 3 pixel bytes are kept; only the last fill byte
    // goes.
    EXPECT_EQ(text, convertbitmap(makebitmap(5, {"01234", "56789"}).substr(0, 118 + 7)));
    const std::string eightbit = makebitmap(5, {"01234", "56789"}, formof(8));
    // An 8-bit row is 5 pixel bytes and 3 of fill.
    EXPECT_EQ(text, convertbitmap(eightbit.substr(0, eightbit.size() - 3)));
}

// A file cut to length bytes, with offset written to its header as the start of the pixel array.
struct shortcase {
    const char *name;
    std::size_t length; // bytes of the file kept
    std::uint32_t offset;
};

TEST(readbitmap, refusesmissingpixelbytes)
{
    const std::string bitmap = makebitmap(5, {"01234", "56789"}); // needs 118 + 7 bytes
    const shortcase cases[] = {
        {"file cut in the top row", 124, 118},         {"file cut in the colour table", 100, 118},
        {"file of the headers only", 54, 118},         {"offset before the headers' end", 126, 53},
        {"offset past the end of the file", 126, 127}, {"negative offset", 126, 0x80000000},
    };
    for (const shortcase &c : cases) {
        // With the size known, the refusal comes from arithmetic, such as 124 - 118 = 6 bytes
        // where 7 are needed; without it, a cut shows only when skipping or reading meets the end.
        for (bool sizeknown : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (sizeknown ? ", size known" : ", size not known"));
            std::string cut = bitmap.substr(0, c.length);
            setfield(cut, 10, c.offset);
            picture read;
            EXPECT_EQ("Incomplete pixel data", readfrom(cut, sizeknown, read));
        }
    }
}

TEST(readbitmap, growsthebufferonlyasbytesarrive)
{
    // 4096 x 1024 pixels take 2 MiB: where the size is not known the buffer doubles
    // from 1 MiB, and a header claiming 30000 x 30000 on a few bytes costs no more.
    const std::string row(2048, '\x5a');
    std::string bitmap = makebitmap(0, {});
    setfield(bitmap, 18, 4096);
    setfield(bitmap, 22, 1024);
    std::string rows;
    // Each row ends in the low byte of its number, so that neighbouring rows differ and one lost
    // or misplaced as the buffer grows would show.
    for (int y = 0; y < 1024; ++y)
        rows += row.substr(0, 2047) + static_cast<char>(y);
    picture read;
    EXPECT_EQ("", readfrom(bitmap + rows, false, read));
    EXPECT_EQ(rows, held(read));

    // 4-bit rows are read straight into the buffer and 8-bit ones converted on the way, so both
    // ways of growing it are tried.
    for (int bits : {4, 8}) {
        std::string huge = makebitmap(0, {}, formof(bits)) + "pixels";
        setfield(huge, 18, 30000);
        setfield(huge, 22, 30000);
        EXPECT_EQ("Incomplete pixel data", readfrom(huge, false, read));
        // An incomplete capture still hands over its buffer, which lets its size be measured after
        // the refusal.
        EXPECT_LE(held(read).size(), std::size_t{1} << 20);
    }
}

TEST(readbitmap, needsnothingforanemptypicture)
{
    // A width of 0 with two rows: no pixel bytes are needed, so reading ends before the offset is
    // compared with the headers' end, which 0 would fail.
    std::string bitmap = makebitmap(0, {"", ""});
    setfield(bitmap, 10, 0); // never looked at
    for (bool sizeknown : {true, false}) {
        picture read;
        EXPECT_EQ("", readfrom(bitmap, sizeknown, read));
        // Even with the size known, an empty picture gets held rows with an empty buffer.
        EXPECT_EQ(nullptr, streamed(read));
        EXPECT_EQ("", held(read));
    }
}

} // namespace
