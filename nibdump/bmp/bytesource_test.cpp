// nibdump tests: where the byte source and the stored rows land the file's bytes.
#include "bytesource.h"
#include "scratch.h"
#include "streamedrows.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// 5,000 bytes of a known sequence.
std::string knownbytes()
{
    std::string bytes;
    for (int i = 0; i < 5000; ++i)
        bytes += static_cast<char>(i * 7 % 251);
    return bytes;
}

// The bytes at hand lie where their offset in the file puts them within 64 bytes, and
// a read into any place gives the file's bytes, in every block size.
TEST(bytesource, blockslandwherethefileoffsetputsthem)
{
    const std::string stored = knownbytes();
    for (const std::size_t blocksize : {1, 3, 16, 61, 4096}) {
        SCOPED_TRACE(blocksize);
        std::FILE *f = scratch(stored);
        bytesource source(f, blocksize);
        std::string got;
        unsigned char into[700 + 64];
        for (std::size_t round = 0; got.size() < stored.size(); ++round) {
            const unsigned char *bytes = nullptr;
            const std::size_t count = source.look(bytes);
            ASSERT_TRUE(count == 0 || inreadstep(bytes, source.position())) << source.position();
            const std::size_t want = round % 3 == 0 ? 700 : round % 5 + 1;
            unsigned char *const to = into + round % 64; // in step or not
            const std::size_t read = source.read(to, want);
            got.append(reinterpret_cast<const char *>(to), read);
            if (read < want)
                break;
        }
        EXPECT_EQ(stored, got);
        EXPECT_FALSE(source.readfailed());
        std::fclose(f);
    }
}

// Each stored row, or piece of a row wider than the block, lies where its offset in the
// file puts it within 64 bytes: rows of 13 bytes from offset 7, bottom row first.
TEST(storedpieces, rowslandwherethefileoffsetputsthem)
{
    const std::string stored = knownbytes();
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
