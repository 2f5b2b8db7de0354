// nibdump tests: pictures that live together, built by the C compiler: two from one
// text of several, one from a text of its own, used by two C files.
#include "programrun.h"
#include "testbitmap.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace fs = std::filesystem;

using programrun::readfile;
using programrun::writefile;

// Each C file prints a picture's macros and bytes, and uses the other picture of
// sprites.h, as a file that includes a header of static pictures must. (Entries of 0x80
// and more in a plain char array are warned of as overflows; the pictures are unsigned.)
const std::string herofile =
    "#include <stdio.h>\n"
    "#include \"sprites.h\"\n"
    "#include \"heart.h\"\n"
    "void printcoin(void);\n"
    "static void print(const char *name, int width, int height,\n"
    "                  const unsigned char *bytes, size_t size)\n"
    "{\n"
    "    printf(\"%s %d x %d:\", name, width, height);\n"
    "    for (size_t i = 0; i < size; ++i)\n"
    "        printf(\" %02x\", bytes[i]);\n"
    "    printf(\"\\n\");\n"
    "}\n"
    "int main(void)\n"
    "{\n"
    "    print(\"hero\", HERO_WIDTH, HERO_HEIGHT, hero, sizeof hero);\n"
    "    printcoin();\n"
    "    print(\"heart\", HEART_WIDTH, HEART_HEIGHT, heart, sizeof heart);\n"
    "    printf(\"coin holds %u bytes\\n\", (unsigned)sizeof coin);\n"
    "    return 0;\n"
    "}\n";
const std::string coinfile = "#include <stdio.h>\n"
                             "#include \"sprites.h\"\n"
                             "void printcoin(void);\n"
                             "void printcoin(void)\n"
                             "{\n"
                             "    printf(\"coin %d x %d:\", COIN_WIDTH, COIN_HEIGHT);\n"
                             "    for (size_t i = 0; i < sizeof coin; ++i)\n"
                             "        printf(\" %02x\", coin[i]);\n"
                             "    printf(\" (hero holds %u bytes)\\n\", (unsigned)sizeof hero);\n"
                             "}\n";

TEST(pictures, buildtogetherinaCprogram)
{
    if (std::string(C_COMPILER).empty())
        GTEST_SKIP() << "no C compiler here";
    const fs::path folder = programrun::freshfolder(SCRATCH_FOLDER);
    fs::create_directory(folder / "art");
    writefile(folder / "art" / "hero.bmp", makebitmap(3, {"012", "345"}));
    writefile(folder / "art" / "coin.bmp", makebitmap(2, {"01", "10"}, formof(1)));
    writefile(folder / "heart picture.bmp", makebitmap(5, {"0a5f3"}, formof(8)));
    writefile(folder / "hero.c", herofile);
    writefile(folder / "coin.c", coinfile);

    const programrun::commandresult sprites = programrun::runcommand(
        NIBDUMP_PROGRAM, folder,
        {"--type=static const unsigned char", "art/hero.bmp", "art/coin.bmp", "-o", "sprites.h"});
    ASSERT_EQ(0, sprites.status) << sprites.errors;
    const programrun::commandresult heart = programrun::runcommand(
        NIBDUMP_PROGRAM, folder,
        {"-n", "heart", "-t", "const unsigned char", "heart picture.bmp", "-o", "heart.h"});
    ASSERT_EQ(0, heart.status) << heart.errors;

    const std::string command = "cd '" + folder.string() +
                                "' && '" C_COMPILER
                                "' -std=c99 -pedantic-errors -Wall -Wextra -Werror hero.c coin.c"
                                " -o pictures && ./pictures > printed";
    ASSERT_EQ(0, std::system(command.c_str())) << command;
    EXPECT_EQ("hero 3 x 2: fe dc ba\n"
              "coin 2 x 2: fe ef (hero holds 3 bytes)\n"
              "heart 5 x 1: f5 a0 cf\n"
              "coin holds 2 bytes\n",
              readfile(folder / "printed"));
}

} // namespace
