// nibdump tests: a read that fails, which is not the end of the file, refuses the
// bitmap as such, wherever in the file it fails.
#include "nibdump/bmp/reader.h"
#include "nibdump/testconvert.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

const std::string fourbit = makebitmap(5, {"01234", "abcde"});             // pixels at 118
const std::string eightbit = makebitmap(5, {"01234", "abcde"}, formof(8)); // at 1078
const std::string onebit = makebitmap(5, {"01001", "10110"}, formof(1));   // at 62

#ifdef __GLIBC__

// A stream of bytes whose reads fail, or end, once ends bytes have been read.
struct cutstream {
    std::string bytes;
    std::size_t ends;
    bool fails;
    std::size_t at = 0;
};

ssize_t readcut(void *cookie, char *to, std::size_t size)
{
    cutstream &stream = *static_cast<cutstream *>(cookie);
    if (stream.at >= stream.ends) {
        errno = EIO;
        return stream.fails ? -1 : 0;
    }
    const std::size_t count = std::min(size, stream.ends - stream.at);
    std::memcpy(to, stream.bytes.data() + stream.at, count);
    stream.at += count;
    return static_cast<ssize_t>(count);
}

// What reading bitmap gives, in blocks of readblock bytes, when its reads fail (or,
// if fails is false, the file ends) after the first ends bytes.
std::string readcutbitmap(const std::string &bitmap, std::size_t ends, bool fails,
                          std::size_t readblock)
{
    cutstream stream{bitmap, ends, fails};
    return convertstream(fopencookie(&stream, "rb", {readcut, nullptr, nullptr, nullptr}), -1,
                         readblock);
}

struct cutcase {
    const char *name;
    std::string bitmap;
    std::size_t ends;
    std::string failed; // the line when the read fails there
    std::string ended;  // and when the file ends there
};

const std::string rle8 = makeencoded(4, 2, 8, std::string("\x04\x03\x00\x00\x04\x05\x00\x01", 8));

const cutcase cutcases[] = {
    {"in the file header", fourbit, 10, readerror, "Incomplete header"},
    {"in the information header", fourbit, 30, readerror, "Incomplete header"},
    {"in the colour table", fourbit, 60, readerror, "Incomplete pixel data"},
    {"in the 4-bit rows", fourbit, 121, readerror, "Incomplete pixel data"},
    {"in the 8-bit rows", eightbit, 1082, readerror, "Incomplete pixel data"},
    {"in the RLE8 codes", rle8, 1078 + 5, readerror, "Incomplete pixel data"},
};

TEST(readbitmap, saysthatareadfailed)
{
    for (const cutcase &c : cutcases)
        for (const std::size_t readblock : {std::size_t{3}, bytesource::defaultblocksize}) {
            SCOPED_TRACE(std::string(c.name) + ", read in blocks of " + std::to_string(readblock));
            EXPECT_EQ(c.failed, readcutbitmap(c.bitmap, c.ends, true, readblock));
            EXPECT_EQ(c.ended, readcutbitmap(c.bitmap, c.ends, false, readblock));
        }
}

TEST(readbitmap, takesthepixelsreadbeforeareadfails)
{
    // Reads fail only after the last byte of the file: the pixels are all there.
    const std::string text = "#define WIDTH 5\n#define HEIGHT 2\nchar bitmap[] = {\n"
                             "0xfe,0xdc,0xb5,0x43,0x21,};\n";
    EXPECT_EQ(text, readcutbitmap(fourbit, fourbit.size(), true, bytesource::defaultblocksize));
    EXPECT_EQ(text, readcutbitmap(eightbit, eightbit.size(), true, 3));
}

#endif

// What converting the first kept bytes of bitmap gives when the reader takes the file
// to be as long as bitmap: a file that shrank, or failed, after its size was told.
std::string readshrunk(const std::string &bitmap, std::size_t kept, std::size_t readblock)
{
    return convertstream(scratch(bitmap.substr(0, kept)), static_cast<std::int64_t>(bitmap.size()),
                         readblock);
}

struct shrunkcase {
    const char *name;
    std::string bitmap;
    std::size_t kept;
};

TEST(readbitmap, saysthatareadfailedwherestreamedrowsaremissing)
{
    const shrunkcase cases[] = {
        {"4 bits, cut in the bottom row", fourbit, 120},
        {"4 bits, cut in the top row", fourbit, 124},
        {"1 bit, cut before the top row", onebit, 66},
        {"8 bits, cut in the bottom row", eightbit, 1080},
        {"8 bits, cut in the top row", eightbit, 1090},
    };
    for (const shrunkcase &c : cases)
        for (const std::size_t readblock : {std::size_t{3}, bytesource::defaultblocksize}) {
            SCOPED_TRACE(std::string(c.name) + ", read in blocks of " + std::to_string(readblock));
            EXPECT_EQ(readerror, readshrunk(c.bitmap, c.kept, readblock));
        }
    // Only the top row's fill is missing: it is never read.
    EXPECT_EQ("#define WIDTH 5\n#define HEIGHT 2\nchar bitmap[] = {\n0xfe,0xdc,0xb5,0x43,0x21,};\n",
              readshrunk(fourbit, 125, 3));
}

// 8-bit rows are read twice from a file of known size: checked, then written. A file
// rewritten between the two, an index of 16 or more where the check saw none, fails
// as a read does, not as index 119 written as 7.
TEST(readbitmap, failsareadofrowsrewrittenafterthecheck)
{
    for (const std::size_t readblock : {std::size_t{3}, bytesource::defaultblocksize}) {
        SCOPED_TRACE("read in blocks of " + std::to_string(readblock));
        std::FILE *file = scratch(eightbit);
        picture read;
        bytesource source(file, readblock);
        ASSERT_EQ("", readbitmap(source, static_cast<std::int64_t>(eightbit.size()), read));
        std::fseek(file, 1078 + 9, SEEK_SET); // the top row's second pixel
        std::fputc(119, file);
        std::fflush(file);
        EXPECT_EQ(readerror, textfor(read.size, *read.rows));
        std::fclose(file);
    }
}

// 4-bit rows written with 1 or 2 bits are streamed as they stand, and checked again as
// they are read: a file rewritten after the check with an index that the bits can't
// hold fails as a read does, and no half text is written.
TEST(readbitmap, failsareadoffourbitrowsrewrittenafterthecheckforfewerbits)
{
    const std::string fits = makebitmap(5, {"01010", "10101"});
    for (const unsigned int bits : {1U, 2U}) {
        SCOPED_TRACE(std::to_string(bits) + " bits");
        std::FILE *file = scratch(fits);
        picture read;
        bytesource source(file);
        pixelform asked;
        asked.bits = bits;
        const pixelneeds needs(asked);
        ASSERT_EQ("", readbitmap(source, static_cast<std::int64_t>(fits.size()), read, needs));
        std::fseek(file, 118 + 1, SEEK_SET); // the bottom row's pixels 2 and 3
        std::fputc(0xF1, file);
        std::fflush(file);
        pixelform form;
        form.bits = bits;
        EXPECT_EQ(readerror, textfor(read.size, *read.rows, textblocksize, form));
        std::fclose(file);
    }
}

} // namespace
