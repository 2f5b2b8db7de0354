// hexwiden tests: widened arrays of arrays and commented arrays, built by the C compiler.
#include "passrun.h"
#include "programrun.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace fs = std::filesystem;

using programrun::readfile;
using programrun::writefile;

// A program that prints the bytes of the array pixels, then the string label.
const std::string printer = "#include <stdio.h>\n"
                            "#include \"widened.h\"\n"
                            "int main(void)\n"
                            "{\n"
                            "    const unsigned char *byte = (const unsigned char *)pixels;\n"
                            "    for (size_t i = 0; i < sizeof pixels; ++i)\n"
                            "        printf(\"%02x \", byte[i]);\n"
                            "    printf(\"%s\\n\", label);\n"
                            "    return 0;\n"
                            "}\n";

// The widened text of input built into the printer and run: what it printed.
std::string buildandprint(const std::string &input)
{
    const fs::path folder = programrun::freshfolder(SCRATCH_FOLDER);
    // print.c includes this header by a quoted name, which the compiler looks up beside print.c,
    // so both go into one folder.
    writefile(folder / "widened.h", widen(input));
    writefile(folder / "print.c", printer);
    // The && chain stops at the first step that fails. With -pedantic-errors and -Werror a mere
    // warning fails the build too, as for a row given more values than its size allows.
    const std::string command = "cd '" + folder.string() +
                                "' && '" C_COMPILER
                                "' -std=c99 -pedantic-errors -Wall -Werror print.c -o print"
                                " && ./print > printed";
    // EXPECT rather than ASSERT, which needs a function that returns void; the caller still
    // compares what is read back.
    EXPECT_EQ(0, std::system(command.c_str())) << command;
    return readfile(folder / "printed");
}

TEST(widenedtext, buildsinaCprogram)
{
    if (std::string(C_COMPILER).empty())
        GTEST_SKIP() << "no C compiler here";
    struct buildcase {
        const char *name;
        std::string input;
        std::string printed;
    };
    // Both inputs hold the bytes 1B E4 00 FF, and each bit is written twice: 1B, 0001 1011,
    // becomes 03 cf. In the first, [][2] must become [][4], or each row would hold too many
    // values. The braces in comments and strings must not be taken for the array's own, and label,
    // which follows the array, must come through unchanged.
    const buildcase cases[] = {
        {"array of arrays",
         "/* two sprites of 4 x 1 pixels {2 bits each} */\r\n"
         "const unsigned char pixels[][2] = {\r\n"
         "    {0x1B, 0xE4},\r\n"
         "    {0x00, 0xFF},\r\n"
         "};\r\n"
         "const char *label = \"sheet {2}\";\r\n",
         "03 cf fc 30 00 00 ff ff sheet {2}\n"},
        {"commented array",
         "// a dot {not an array}\r\n"
         "const unsigned char pixels[] = { /* 16x16, 2bpp */ 0x1B, 0xE4, // row 0\r\n"
         "    0x00, /* cafe */ 0xFF, // row 1 {\r\n"
         "};\r\n"
         "const char *label = \"dot {c0}\"; /* '{' */\r\n",
         "03 cf fc 30 00 00 ff ff dot {c0}\n"},
    };
    for (const buildcase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.printed, buildandprint(c.input));
    }
}

} // namespace
