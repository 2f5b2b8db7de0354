// nibdump tests: where the stored rows of a file land its bytes.
#include "scratch.h"
#include "streamedrows.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Each stored row, or piece of a row wider than the block, lies where its offset in the
// file puts it within 64 bytes: rows of 13 bytes from offset 7, bottom row first.
TEST(storedpieces, rowslandwherethefileoffsetputsthem)
{
    std::string stored;
    for (int i = 0; i < 5000; ++i)
        stored += static_cast<char>(i * 7 % 251);
    storedrows rows;
    rows.offset = 7;
    rows.width = 26; // 4 bits a pixel: 13 bytes, 16 with their fill
    rows.height = 300;
    for (const std::size_t blocksize : {8, 16, 61, 4096}) {
        SCOPED_TRACE(blocksize);
        std::FILE *f = scratch(stored);
        bytesource source(f, blocksize);
        storedpieces pieces(source, rows);
        const unsigned char *piece = nullptr;
        std::uint64_t first = 0;
        std::uint64_t y = 0;
        std::size_t seen = 0;
        while (const std::size_t count = pieces.next(piece, first, y)) {
            const std::uint64_t offset = rows.offset + (rows.height - 1 - y) * 16 + first;
            ASSERT_TRUE(inreadstep(piece, offset)) << y;
            EXPECT_EQ(stored.substr(offset, count),
                      std::string(reinterpret_cast<const char *>(piece), count));
            seen += count;
        }
        EXPECT_EQ(300u * 13, seen);
        std::fclose(f);
    }
}

} // namespace
