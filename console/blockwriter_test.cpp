// Tests of the console layer: output gathered in blocks.
#include "console/blockwriter.h"
#include "scratch.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Checks the bytes that reach the file through write, room and commit together, then that a
// failure shows in what flush returns.
TEST(blockwriter, writesblocksandreportsafailedwrite)
{
    const std::size_t blocksize = 4096;
    std::FILE *f = std::tmpfile();
    blockwriter text(f, blocksize);
    // One byte short of the block. The next write puts 'a' in the last place, drains all 4096
    // bytes, and leaves "bc" at the start.
    const std::string block(blocksize - 1, 'x');
    text.write(block.data(), block.size());
    text.write("abc", 3); // across the block's end
    // 4094 bytes are still free, so room drains nothing and returns the place just after "bc".
    unsigned char *room = text.room(blockwriter::minimumblock);
    EXPECT_LE(room + blockwriter::minimumblock, text.limit());
    room[0] = 'd';
    room[1] = 'e';
    // Only two of the 64 bytes asked for are used; commit moves the end of the gathered bytes past
    // these two alone.
    text.commit(room + 2);
    EXPECT_TRUE(text.flush());
    EXPECT_EQ(block + "abcde", contents(f));
    std::fclose(f);

    // On Linux this device opens, but refuses written bytes as a full disk does.
    std::FILE *full = std::fopen("/dev/full", "w");
    if (!full)
        GTEST_SKIP() << "no /dev/full here";
    blockwriter failing(full, blocksize);
    failing.write("abc", 3);
    EXPECT_FALSE(failing.flush());
    std::fclose(full);
}

// A watcher takes every byte in order, beside the file or alone.
TEST(blockwriter, handsthebytestoitswatcher)
{
    struct gathering : blockwatcher {
        std::string bytes;
        void take(const unsigned char *from, std::size_t length) override
        {
            bytes.append(reinterpret_cast<const char *>(from), length);
        }
    };
    // 173 bytes through a block of 64: the watcher is handed 64, 64 and, at the flush, the last
    // 45.
    const std::string text = std::string(100, 'x') + "abc" + std::string(70, 'y');
    gathering beside;
    std::FILE *f = std::tmpfile();
    blockwriter withfile(f, blockwriter::minimumblock, &beside);
    withfile.write(text.data(), text.size());
    EXPECT_TRUE(withfile.flush());
    EXPECT_EQ(text, beside.bytes);
    EXPECT_EQ(text, contents(f));
    std::fclose(f);

    gathering alone;
    // With a null file, drain and flush skip their file calls, so nothing can set failed and flush
    // returns true.
    blockwriter nofile(nullptr, blockwriter::minimumblock, &alone);
    nofile.write(text.data(), text.size());
    EXPECT_TRUE(nofile.flush());
    EXPECT_EQ(text, alone.bytes);
}

} // namespace
