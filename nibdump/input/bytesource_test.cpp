// nibdump tests: where the byte source lands the file's bytes.
#include "bytesource.h"
#include "scratch.h"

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

// A peek shows the file's first bytes, however small the block, and takes none of them.
TEST(bytesource, peeksatthefirstbytesinanyblock)
{
    const std::string stored = knownbytes();
    for (const std::size_t blocksize : {1, 3, 16, 61, 4096}) {
        SCOPED_TRACE(blocksize);
        std::FILE *f = scratch(stored);
        bytesource source(f, blocksize);
        const unsigned char *bytes = nullptr;
        ASSERT_EQ(2u, source.peek(bytes, 2));
        EXPECT_EQ(stored.substr(0, 2), std::string(reinterpret_cast<const char *>(bytes), 2));
        ASSERT_EQ(16u, source.peek(bytes, 16));
        EXPECT_TRUE(inreadstep(bytes, 0));
        EXPECT_EQ(stored.substr(0, 16), std::string(reinterpret_cast<const char *>(bytes), 16));
        std::string got(stored.size(), '\0');
        EXPECT_EQ(stored.size(),
                  source.read(reinterpret_cast<unsigned char *>(&got[0]), got.size()));
        EXPECT_EQ(stored, got);
        EXPECT_EQ(0u, source.peek(bytes, 2));
        std::fclose(f);
    }
    std::FILE *f = scratch("B");
    bytesource source(f, 1);
    const unsigned char *bytes = nullptr;
    EXPECT_EQ(1u, source.peek(bytes, 2)); // the file ends first
    EXPECT_EQ('B', source.get());
    EXPECT_EQ(-1, source.get());
    std::fclose(f);
}

} // namespace
