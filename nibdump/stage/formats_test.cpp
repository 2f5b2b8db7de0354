// nibdump tests: each file's format told by its signature, in every block size.
#include "formats.h"
#include "scratch.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// One file to tell: its whole contents and the name of the format that formatof should give for
// it.
struct formatcase {
    const char *name;
    std::string file;
    const char *format; // null for none
};

// XY is as long as BM, the first format's signature, so it is none of them; X is shorter and falls
// to BMP.
const formatcase formatcases[] = {
    {"a bitmap", "BM6", "BMP"},
    {"a PNG file", "\x89PNG\r\n\x1a\n", "PNG"},
    {"a PNG signature's first byte alone", "\x89", "PNG"},
    {"a GIF file", "GIF89a", "GIF"},
    {"a GIF signature cut short", "GI", "GIF"},
    {"GIF, not GIF8", "GIFT", nullptr},
    {"B, not BM", "BA", nullptr},
    {"a JPEG file", "\xff\xd8\xff\xe0", "JPEG"},
    {"a JPEG signature cut short", "\xff\xd8", "JPEG"},
    {"two bytes of none", "XY", nullptr},
    {"empty: too short to tell", "", "BMP"},
    {"one byte: too short to tell", "X", "BMP"},
    {"B alone: too short to tell", "B", "BMP"},
};

TEST(formatof, tellsthefilebyitssignature)
{
    for (const formatcase &c : formatcases) {
        // Blocks of 1 and 3 bytes are shorter than the 4 that formatof peeks at for GIF8, so the
        // peek must span blocks.
        for (const std::size_t blocksize : {1, 3, 16, 4096}) {
            SCOPED_TRACE(std::string(c.name) + ", blocks of " + std::to_string(blocksize));
            std::FILE *f = scratch(c.file);
            bytesource source(f, blocksize);
            const pictureformat *format = formatof(source);
            // Both sides turn null into "none", since a std::string can't be made from a null
            // pointer.
            EXPECT_EQ(c.format ? std::string(c.format) : "none",
                      format ? std::string(format->name) : "none");
            EXPECT_EQ(0u, source.position()); // nothing taken
            std::fclose(f);
        }
    }
}

TEST(notapicture, namestheformats)
{
    // The names stand in the order of the formats table, so a row added there changes this text.
    EXPECT_EQ("Not a picture nibdump reads (BMP, PNG, JPEG or GIF)", notapicture());
}

} // namespace
