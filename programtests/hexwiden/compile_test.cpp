// hexwiden tests: widened arrays of arrays and commented arrays, and C and C++ source
// files widened as such, built by the compilers.
#include "compiling.h"
#include "hexwiden/arrayfilerun.h"
#include "programrun.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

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
    writefile(folder / "widened.h", widen(input));
    writefile(folder / "print.c", printer);
    const std::string command = "cd '" + folder.string() +
                                "' && '" C_COMPILER
                                "' -std=c99 -pedantic-errors -Wall -Werror print.c -o print"
                                " && ./print > printed";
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

namespace {

// A C file of the shapes that real ones hold: byte arrays sized by a number and by a
// macro, rows under #if, binary, octal, character and negative entries; beside them a palette,
// tables of pointers and strings, a struct and a function, which must compile to what they held.
const std::string csource =
    "#include <stdint.h>\n"
    "#include <stdio.h>\n"
    "#define N 2\n"
    "struct sprite { int w, h; const unsigned char *data; };\n"
    "/* tiles, 2 bits a pixel */\n"
    "const unsigned char tiles[N] = {0x1B, 0xE4};\n"
    "static const uint8_t font[2][2] = {\n"
    "    {0b11000000, 017}, // row 0\n"
    "#if 1\n"
    "    {'A', -1},\n"
    "#else\n"
    "    {0, 0},\n"
    "#endif\n"
    "};\n"
    "const char *names[] = {\"a{\", \"b\"};\n"
    "const uint16_t palette[2] = {0x1234, 0xFFFF};\n"
    "static char strings[][3] = {\"ab\", \"cd\"};\n"
    "struct sprite hero = { .w = 8, .h = 1, .data = tiles };\n"
    "static int twice(int x) { int t[2] = {x, x}; return t[0] + t[1]; }\n"
    "static void print(const char *name, const unsigned char *bytes, size_t size)\n"
    "{\n"
    "    printf(\"%s:\", name);\n"
    "    for (size_t i = 0; i < size; ++i)\n"
    "        printf(\" %02x\", bytes[i]);\n"
    "    printf(\" (%u bytes)\\n\", (unsigned)size);\n"
    "}\n"
    "int main(void)\n"
    "{\n"
    "    print(\"tiles\", tiles, sizeof tiles);\n"
    "    print(\"font\", &font[0][0], sizeof font);\n"
    "    printf(\"%s %s %x %x %s %s %d %d\\n\", names[0], names[1], palette[0], palette[1],\n"
    "           strings[0], strings[1], hero.w + (hero.data == tiles), twice(2));\n"
    "    return 0;\n"
    "}\n";

// A C++ file whose arrays to widen are named: one in a namespace beside a tile map
// left alone, one in an extern "C" block with an attribute, beside a member's
// initialiser, a constexpr palette and a class.
const std::string cplusplussource =
    "#include <cstdint>\n"
    "#include <cstdio>\n"
    "#define PROGMEM\n"
    "namespace gfx {\n"
    "const std::uint8_t tiles[2] = {0x1B, 0xE4};\n"
    "const std::uint8_t map[4] = {0, 1, 1, 0};\n"
    "}\n"
    "extern \"C\" {\n"
    "const unsigned char logo[] PROGMEM = {255u, 0x0, 'A'};\n"
    "}\n"
    "struct glyph { std::uint8_t bits[2] = {1, 2}; };\n"
    "constexpr std::uint16_t palette[] = {0x1234};\n"
    "class counter { public: int count() const { return 3; } };\n"
    "static void print(const char *name, const unsigned char *bytes, std::size_t size)\n"
    "{\n"
    "    std::printf(\"%s:\", name);\n"
    "    for (std::size_t i = 0; i < size; ++i)\n"
    "        std::printf(\" %02x\", bytes[i]);\n"
    "    std::printf(\" (%u bytes)\\n\", static_cast<unsigned>(size));\n"
    "}\n"
    "int main()\n"
    "{\n"
    "    print(\"tiles\", gfx::tiles, sizeof gfx::tiles);\n"
    "    print(\"map\", gfx::map, sizeof gfx::map);\n"
    "    print(\"logo\", logo, sizeof logo);\n"
    "    glyph g;\n"
    "    print(\"glyph\", g.bits, sizeof g.bits);\n"
    "    std::printf(\"%x %d\\n\", palette[0], counter().count());\n"
    "    return 0;\n"
    "}\n";

// source widened by the program with the options given, written as file, built by
// compiler with flags and run: what it printed.
std::string widenbuildandprint(const std::string &source, const std::string &file,
                               const std::vector<std::string> &options, const std::string &compiler,
                               const std::string &flags)
{
    const fs::path folder = programrun::freshfolder(SCRATCH_FOLDER);
    writefile(folder / "source.txt", source);
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), {"source.txt", "-o", file});
    const programrun::commandresult widened =
        programrun::runcommand(HEXWIDEN_PROGRAM, folder, arguments);
    EXPECT_EQ(0, widened.status) << widened.errors;
    const std::string command = "cd '" + folder.string() + "' && '" + compiler + "' " + flags +
                                " " + file + " -o print && ./print > printed";
    EXPECT_EQ(0, std::system(command.c_str())) << command;
    return readfile(folder / "printed");
}

TEST(csource, buildsinaCprogram)
{
    if (std::string(C_COMPILER).empty())
        GTEST_SKIP() << "no C compiler here";
    EXPECT_EQ("tiles: 03 cf fc 30 (4 bytes)\n"
              "font: f0 00 00 ff 30 03 ff ff (8 bytes)\n"
              "a{ b 1234 ffff ab cd 9 4\n",
              widenbuildandprint(csource, "widened.c", {"--c-source"}, C_COMPILER,
                                 "-std=c11 -Wall -Wextra -Werror"));
}

TEST(csource, buildsinaCplusplusprogram)
{
    if (std::string(CXX_COMPILER).empty())
        GTEST_SKIP() << "no C++ compiler here";
    EXPECT_EQ("tiles: 03 cf fc 30 (4 bytes)\n"
              "map: 00 01 01 00 (4 bytes)\n"
              "logo: ff ff 00 00 30 03 (6 bytes)\n"
              "glyph: 01 02 (2 bytes)\n"
              "1234 3\n",
              widenbuildandprint(cplusplussource, "widened.cpp",
                                 {"--c-source", "--array=tiles", "--array", "logo"}, CXX_COMPILER,
                                 "-std=c++17 -Wall -Wextra -Werror"));
}

// Widened entries of 0x80 and more in an array of a signed one-byte type: what each
// compiler takes, with the flags given.
struct signedcase {
    const char *name;
    std::string source; // one array, widened
    bool cplusplus;
    const char *flags;
    bool compiles;
};

const signedcase signedcases[] = {
    {"int8_t in C", "#include <stdint.h>\nconst int8_t a[] = {0x1B};\n", false,
     "-std=c11 -Wall -Wextra -Werror", true},
    {"int8_t in C, pedantic", "#include <stdint.h>\nconst int8_t a[] = {0x1B};\n", false,
     "-std=c11 -Wall -Wextra -Wpedantic -Werror", false},
    {"int8_t in C++, a narrowing error", "#include <cstdint>\nconst std::int8_t a[] = {0x1B};\n",
     true, "-std=c++17 -Wall -Wextra", false},
    {"signed char in C++", "const signed char a[] = {0x1B};\n", true, "-std=c++17 -Wall -Wextra",
     false},
    {"s8 in C++", "typedef signed char s8;\nconst s8 a[] = {0x1B};\n", true,
     "-std=c++17 -Wall -Wextra", false},
    {"uint8_t in C++", "#include <cstdint>\nconst std::uint8_t a[] = {0x1B};\n", true,
     "-std=c++17 -Wall -Wextra -Werror", true},
};

TEST(csource, signedbytesinCplusplusarerefused)
{
    if (std::string(C_COMPILER).empty() || std::string(CXX_COMPILER).empty())
        GTEST_SKIP() << "no C or C++ compiler here";
    for (const signedcase &c : signedcases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = programrun::freshfolder(SCRATCH_FOLDER);
        writefile(folder / "source.c", c.source);
        const std::string file = c.cplusplus ? "widened.cpp" : "widened.c";
        const programrun::commandresult widened = programrun::runcommand(
            HEXWIDEN_PROGRAM, folder, {"--c-source", "source.c", "-o", file});
        ASSERT_EQ(0, widened.status) << widened.errors;
        EXPECT_NE(std::string::npos, readfile(folder / file).find("0xcf")); // 0x80 or more
        EXPECT_EQ(c.compiles,
                  compiles(folder, c.cplusplus ? CXX_COMPILER : C_COMPILER, c.flags, file));
    }
}

} // namespace
