// Tests of the console layer: the parts of a file's name, and names made after another.
#include "console/filenames.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Checks the functions that split a file's name and build new names from it, using a table of
// inputs with their expected results. One test walks the table and compares the four results of a
// row. The names are handled as text, so none of the files need exist.
struct namecase {
    std::string input;
    std::string filename; // filenameof(input)
    std::string stem;     // stemof(input)
    std::string header;   // withextension(input, ".h")
    std::string widened;  // beforeextension(input, ".4bit")
};

// The dot in "my.art/heart" is at 2, before the file name's start at 7, so the name has no
// extension and endings go after "heart". "art/" has an empty file name, so they go after the
// slash.
const namecase namecases[] = {
    {"heart.bmp", "heart.bmp", "heart", "heart.h", "heart.4bit.bmp"},
    {"logo.txt", "logo.txt", "logo", "logo.h", "logo.4bit.txt"},
    {"art/heart.BMP", "heart.BMP", "heart", "art/heart.h", "art/heart.4bit.BMP"},
    {"my.art/heart", "heart", "heart", "my.art/heart.h", "my.art/heart.4bit"},
    {"heart", "heart", "heart", "heart.h", "heart.4bit"},
    {"heart.x.bmp", "heart.x.bmp", "heart.x", "heart.x.h", "heart.x.4bit.bmp"},
    {".hidden", ".hidden", ".hidden", ".hidden.h", ".hidden.4bit"},
    {"art/.hidden", ".hidden", ".hidden", "art/.hidden.h", "art/.hidden.4bit"},
    {"art/", "", "", "art/.h", "art/.4bit"},
#ifndef _WIN32
    {"art\\heart.bmp", "art\\heart.bmp", "art\\heart", "art\\heart.h", "art\\heart.4bit.bmp"},
#endif
#ifdef _WIN32
    {"C:\\my.art\\heart", "heart", "heart", "C:\\my.art\\heart.h", "C:\\my.art\\heart.4bit"},
    {"C:heart.bmp", "heart.bmp", "heart", "C:heart.h", "C:heart.4bit.bmp"},
#endif
};

TEST(filenames, takeanameapart)
{
    for (const namecase &c : namecases) {
        // Names the row's input in a failure message, which otherwise shows just the results.
        SCOPED_TRACE(c.input);
        EXPECT_EQ(c.filename, filenameof(c.input));
        EXPECT_EQ(c.stem, stemof(c.input));
        EXPECT_EQ(c.header, withextension(c.input, ".h"));
        EXPECT_EQ(c.widened, beforeextension(c.input, ".4bit"));
    }
}

} // namespace
