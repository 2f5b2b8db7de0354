// Console layer tests: where reads of file data land.
#include "readplace.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

struct placecase {
    const char *name;
    std::size_t from;     // the place's offset within a 64-byte-aligned buffer
    std::uint64_t offset; // the file offset read
    std::size_t want;     // where the read lands, from the buffer's start
};

const placecase placecases[] = {
    {"in step already", 0, 0, 0},
    {"new[]'s place, file start", 16, 0, 64},
    {"in step past the boundary", 16, 16, 16},
    {"offset behind the place", 40, 8, 72},
    {"offset ahead of the place", 8, 40, 40},
    {"large offset", 1, std::uint64_t{1} << 40 | 118, 54},
    {"one before the boundary", 63, 0, 64},
    {"kept bytes before the place", 134, 118, 182},
};

TEST(readplace, landswhereoffsetswithinthestepagree)
{
    alignas(64) unsigned char buffer[256];
    for (const placecase &c : placecases) {
        SCOPED_TRACE(c.name);
        unsigned char *const at = readplace(buffer + c.from, c.offset);
        EXPECT_EQ(c.want, static_cast<std::size_t>(at - buffer));
        EXPECT_TRUE(inreadstep(at, c.offset));
    }
    EXPECT_FALSE(inreadstep(buffer + 16, 0));
}

TEST(readblock, holdsablockwhereveritsoffsetputsit)
{
    readblock block(100);
    for (std::uint64_t offset = 0; offset < 200; ++offset) {
        unsigned char *const at = block.at(offset);
        EXPECT_TRUE(inreadstep(at, offset));
        at[0] = at[99] = 1; // room for all 100 bytes, as the sanitizers check
    }
}

} // namespace
