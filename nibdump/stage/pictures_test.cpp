// nibdump tests: the picture of a file, read by the reader of its format.
#include "pictures.h"
#include "scratch.h"
#include "testbitmap.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Each file gives its picture, or the line that refuses it.
TEST(readpicture, readsthepictureofafile)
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
        picture read;
        EXPECT_EQ(c.refusal, readpicture(source, static_cast<std::int64_t>(c.file.size()), read,
                                         pixelneeds{}));
        EXPECT_EQ(c.size.width, read.size.width);
        EXPECT_EQ(c.size.height, read.size.height);
        std::fclose(f);
    }
}

} // namespace
