// hexwiden tests: the text layer's line ends, Ctrl-Z and failures.
#include "scratch.h"
#include "textio.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Every character the reader gives for stored, up to the end of input; if peeking,
// each one peeked at before it is read, and checked to be the one read.
std::string readall(const std::string &stored, bool peeking = false)
{
    std::FILE *f = scratch(stored);
    textreader in(f);
    std::string text;
    for (;;) {
        const int peeked = peeking ? in.peek() : 0;
        const int c = in.get();
        if (peeking) {
            EXPECT_EQ(peeked, c);
        }
        if (c == endofinput)
            break;
        text += static_cast<char>(c);
    }
    EXPECT_EQ(endofinput, in.peek()); // the end stays the end
    EXPECT_EQ(endofinput, in.get());
    EXPECT_FALSE(in.readfailed());
    std::fclose(f);
    return text;
}

struct readcase {
    const char *name;
    std::string stored;
    std::string text;
};

const std::string block(defaultblocksize, 'a'); // one read block
const std::string blockless1(defaultblocksize - 1, 'a');

const readcase readcases[] = {
    {"CR LF reads as LF", "a\r\nb\r\n", "a\nb\n"},
    {"LF stays", "a\nb", "a\nb"},
    {"lone CR stays", "a\rb", "a\rb"},
    {"CR CR LF", "a\r\r\nb", "a\r\nb"},
    {"LF CR", "a\n\rb", "a\n\rb"},
    {"CR at the end", "a\r", "a\r"},
    {"Ctrl-Z ends the input",
     "ab\x1a"
     "cd\r\n",
     "ab"},
    {"Ctrl-Z first",
     "\x1a"
     "ab",
     ""},
    {"CR before Ctrl-Z", "a\r\x1a\n", "a\r"},
    {"other bytes unchanged", std::string("\0\x01\x1b\x7f\x80\xff", 6),
     std::string("\0\x01\x1b\x7f\x80\xff", 6)},
    {"CR LF across blocks", blockless1 + "\r\nz", blockless1 + "\nz"},
    {"lone CR across blocks", blockless1 + "\rz", blockless1 + "\rz"},
    {"CR at the end of a full block", blockless1 + "\r", blockless1 + "\r"},
    {"CR at a block's end, Ctrl-Z after it",
     blockless1 + "\r\x1a"
                  "\n",
     blockless1 + "\r"},
    {"second block", block + "b\r\nc", block + "b\nc"},
    {"Ctrl-Z in the second block",
     block + "b\x1a"
             "c",
     block + "b"},
};

TEST(textreader, givesthecharactersofthetext)
{
    for (const readcase &c : readcases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, readall(c.stored));
    }
}

TEST(textreader, peekgivesthenextcharacterandleavesit)
{
    for (const readcase &c : readcases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, readall(c.stored, true));
    }
}

TEST(textreader, areaderrorendstheinputandisremembered)
{
#ifdef _WIN32
    GTEST_SKIP() << "reading a write-only stream is no error for this C library";
#endif
    std::FILE *writeonly = std::fopen("/dev/null", "wb");
    ASSERT_NE(nullptr, writeonly);
    textreader in(writeonly);
    EXPECT_EQ(endofinput, in.get());
    EXPECT_TRUE(in.readfailed());
    std::fclose(writeonly);
}

// Bytes written as they stand, through the writer's room, a block at most at a time.
void putraw(textwriter &out, const std::string &bytes)
{
    for (std::size_t done = 0; done < bytes.size();) {
        const std::size_t length = std::min(bytes.size() - done, defaultblocksize);
        unsigned char *limit = nullptr;
        unsigned char *room = out.room(length, limit);
        std::copy_n(bytes.data() + done, length, room);
        out.commit(room + length);
        done += length;
    }
}

// Every unread byte lies where its offset in the file puts it within 64 bytes, so that
// each read landed at its readplace: in every block size, through look-aheads that grow
// the buffer, and from a stream whose size is unknown as from a file.
TEST(textreader, readslandwherethefileoffsetputsthem)
{
    std::string stored;
    for (int i = 0; i < 5000; ++i)
        stored += static_cast<char>('a' + i % 26);
    for (const std::size_t blocksize : {2, 3, 16, 61, 4096}) {
        SCOPED_TRACE(blocksize);
        std::FILE *f = scratch(stored);
        textreader in(f, blocksize);
        std::string text;
        for (std::uint64_t offset = 0;; ++offset) {
            if (offset % 700 == 0) { // a look ahead past the block
                std::size_t count = 0;
                const unsigned char *ahead = in.ahead(blocksize + 5, count);
                ASSERT_TRUE(count == 0 || inreadstep(ahead, offset)) << offset;
            }
            std::size_t count = 0;
            const unsigned char *unread = in.unread(count);
            ASSERT_TRUE(count == 0 || inreadstep(unread, offset)) << offset;
            const int c = in.get();
            if (c == endofinput)
                break;
            text += static_cast<char>(c);
        }
        EXPECT_EQ(stored, text);
        std::fclose(f);
    }
}

TEST(textwriter, storeseverylineendascrlf)
{
    std::FILE *f = std::tmpfile();
    textwriter out(f);
    for (char c : std::string("a\nb\rc\r\n"))
        out.put(c);
    putraw(out, "0x0\n, ");
    EXPECT_TRUE(out.flush());
    EXPECT_EQ("a\r\nb\rc\r\r\n0x0\n, ", contents(f));
    std::fclose(f);
}

TEST(textwriter, writesmorethanablock)
{
    std::FILE *f = std::tmpfile();
    textwriter out(f);
    std::string want;
    for (int i = 0; i < 300000; ++i) {
        out.put('\n');
        putraw(out, "0x12, ");
        want += "\r\n0x12, ";
    }
    const std::string large(defaultblocksize + 1000, 'z');
    putraw(out, large);
    want += large;
    EXPECT_TRUE(out.flush());
    EXPECT_EQ(want, contents(f));
    std::fclose(f);
}

TEST(textwriter, afailedwriteisreported)
{
    std::FILE *full = std::fopen("/dev/full", "wb");
    if (!full)
        GTEST_SKIP() << "no /dev/full here";
    textwriter out(full);
    out.put('x');
    EXPECT_FALSE(out.flush());
    for (int i = 0; i < 100000; ++i)
        putraw(out, "0x12, ");
    EXPECT_FALSE(out.flush());
    std::fclose(full);
}

} // namespace
