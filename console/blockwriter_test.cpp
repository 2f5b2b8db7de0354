// Tests of the console layer: output gathered in blocks.
#include "console/blockwriter.h"
#include "scratch.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(blockwriter, writesblocksandreportsafailedwrite)
{
    const std::size_t blocksize = 4096;
    std::FILE *f = std::tmpfile();
    blockwriter text(f, blocksize);
    const std::string block(blocksize - 1, 'x');
    text.write(block.data(), block.size());
    text.write("abc", 3); // across the block's end
    unsigned char *room = text.room(blockwriter::minimumblock);
    EXPECT_LE(room + blockwriter::minimumblock, text.limit());
    room[0] = 'd';
    room[1] = 'e';
    text.commit(room + 2);
    EXPECT_TRUE(text.flush());
    EXPECT_EQ(block + "abcde", contents(f));
    std::fclose(f);

    std::FILE *full = std::fopen("/dev/full", "w");
    if (!full)
        GTEST_SKIP() << "no /dev/full here";
    blockwriter failing(full, blocksize);
    failing.write("abc", 3);
    EXPECT_FALSE(failing.flush());
    std::fclose(full);
}

} // namespace
