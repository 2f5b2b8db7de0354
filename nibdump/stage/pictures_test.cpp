// nibdump tests: the pictures of a file, in turn.
#include "pictures.h"
#include "scratch.h"
#include "testbitmap.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Each file gives one picture today, or the line that refuses it, then none.
TEST(filepictures, givesonepictureafile)
{
    const struct {
        const char *name;
        std::string file;
        std::string refusal;
        geometry size;
    } cases[] = {
        {"a bitmap", makebitmap(3, {"012", "345"}), "", {3, 2}},
        {"a GIF file cut short", "GIF89a", "Incomplete GIF file", {0, 0}},
        {"none of them", "GIT", "Not a picture nibdump reads (BMP, PNG, JPEG or GIF)", {0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::FILE *f = scratch(c.file);
        bytesource source(f);
        filepictures pictures(source, static_cast<std::int64_t>(c.file.size()), pixelneeds{});
        picture read;
        std::string refusal = "not read";
        ASSERT_TRUE(pictures.next(read, refusal));
        EXPECT_EQ(c.refusal, refusal);
        EXPECT_EQ(c.size.width, read.size.width);
        EXPECT_EQ(c.size.height, read.size.height);
        EXPECT_FALSE(pictures.next(read, refusal));
        std::fclose(f);
    }
}

} // namespace
