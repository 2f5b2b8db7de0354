// nibdump tests: pictures that live together, built by the C compiler: two from one
// text of several, one from a text of its own, used by two C files; and a display's
// picture in pages and in aligned rows, and in the forms display libraries read,
// drawn back into pixels by C.
#include "compiling.h"
#include "programrun.h"
#include "testbitmap.h"
#include "testgif.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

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

// Two C files that include one header of static const pictures, whose arrays beside the
// pixels (alpha levels, delays, a palette of 16-bit numbers) are static const too: they
// link, each file with its own copy, and read the values written.
TEST(pictures, keepthequalifiersofthetypeineveryarraybesidethem)
{
    if (std::string(C_COMPILER).empty())
        GTEST_SKIP() << "no C compiler here";
    const fs::path folder = programrun::freshfolder(SCRATCH_FOLDER);
    // Two frames of 1 x 1, red then blue, shown 100 and 200 ms.
    gifpicture red = placedimage(0, 0, 1, 1, "1");
    red.delay = 10;
    gifpicture blue = placedimage(0, 0, 1, 1, "3");
    blue.delay = 20;
    writefile(folder / "spin.gif",
              makegif(1, 1, {0x000000, 0xff0000, 0x00ff00, 0x0000ff}, {red, blue}));
    writefile(folder / "heart.bmp", makebitmap(2, {"01"}));
    writefile(folder / "first.c", "#include \"pictures.h\"\n"
                                  "unsigned first(void) { return spin[0][0]; }\n");
    writefile(folder / "main.c",
              "#include <stdio.h>\n"
              "#include \"pictures.h\"\n"
              "unsigned first(void);\n"
              "int main(void)\n"
              "{\n"
              "    printf(\"%04x %04x %02x %u %u %d %u\\n\", first(), (unsigned)spin[1][0],\n"
              "           (unsigned)spin_alpha[1][0], (unsigned)spin_delays[0],\n"
              "           (unsigned)spin_delays[1], SPIN_LOOPS,\n"
              "           (unsigned)(sizeof heart_palette / sizeof heart_palette[0]));\n"
              "    return 0;\n"
              "}\n");
    const programrun::commandresult made =
        programrun::runcommand(NIBDUMP_PROGRAM, folder,
                               {"--type=static const unsigned short", "--colour=rgb565",
                                "--alpha=1", "-n", "spin", "spin.gif", "-o", "spin.h"});
    ASSERT_EQ(0, made.status) << made.errors;
    const programrun::commandresult palette =
        programrun::runcommand(NIBDUMP_PROGRAM, folder,
                               {"--type=static const unsigned char", "--palette=rgb565", "-n",
                                "heart", "heart.bmp", "-o", "heart.h"});
    ASSERT_EQ(0, palette.status) << palette.errors;
    writefile(folder / "pictures.h", readfile(folder / "spin.h") + readfile(folder / "heart.h"));
    const std::string command = "cd '" + folder.string() +
                                "' && '" C_COMPILER
                                "' -std=c99 -pedantic-errors -Wall -Wextra -Werror first.c main.c"
                                " -o pictures && ./pictures > printed";
    ASSERT_EQ(0, std::system(command.c_str())) << command;
    // Red and blue in RGB565, the blue pixel opaque, its delays, played once, and the
    // 16 colours of a 4-bit palette.
    EXPECT_EQ("f800 001f 80 100 200 1 16\n", readfile(folder / "printed"));
}

// Draws the picture of each text back, as a display's driver would: a row of '0' and
// '1' a pixel row, the paged picture first. Pages hold the complements of the indices.
const std::string drawfile =
    "#include <stdio.h>\n"
    "#include \"paged.h\"\n"
    "#include \"rows.h\"\n"
    "static int pagedpixel(int x, int y)\n"
    "{\n"
    "    return 1 - (paged[y / 8 * PAGED_WIDTH + x] >> (y % 8) & 1);\n"
    "}\n"
    "static int rowpixel(int x, int y)\n"
    "{\n"
    "    return rows[y * ((ROWS_WIDTH + 7) / 8) + x / 8] >> (7 - x % 8) & 1;\n"
    "}\n"
    "static void draw(int (*pixel)(int, int), int width, int height)\n"
    "{\n"
    "    for (int y = 0; y < height; ++y) {\n"
    "        for (int x = 0; x < width; ++x)\n"
    "            putchar('0' + pixel(x, y));\n"
    "        putchar('\\n');\n"
    "    }\n"
    "}\n"
    "int main(void)\n"
    "{\n"
    "    printf(\"%u %u\\n\", (unsigned)sizeof paged, (unsigned)sizeof rows);\n"
    "    draw(pagedpixel, PAGED_WIDTH, PAGED_HEIGHT);\n"
    "    draw(rowpixel, ROWS_WIDTH, ROWS_HEIGHT);\n"
    "    return 0;\n"
    "}\n";

TEST(pictures, drawbackfromdisplayformsinaCprogram)
{
    if (std::string(C_COMPILER).empty())
        GTEST_SKIP() << "no C compiler here";
    // 128 x 64, two colours: a circle's outline, a diagonal and stripes, so that every
    // page, column and row differs from its neighbours.
    std::vector<std::string> rows;
    for (int y = 0; y < 64; ++y) {
        std::string row;
        for (int x = 0; x < 128; ++x) {
            const int distance = (x - 64) * (x - 64) + (y - 32) * (y - 32);
            const bool on = (distance > 500 && distance < 700) || x == 2 * y || (x + y) % 11 == 0;
            row += on ? '1' : '0';
        }
        rows.push_back(row);
    }
    const fs::path folder = programrun::freshfolder(SCRATCH_FOLDER);
    writefile(folder / "display.bmp", makebitmap(128, rows, formof(1)));
    writefile(folder / "draw.c", drawfile);
    const std::vector<std::vector<std::string>> texts = {
        {"--bits=1", "--pages", "-n", "paged", "-o", "paged.h"},
        {"--bits=1", "--row-aligned", "--no-invert", "-n", "rows", "-o", "rows.h"},
    };
    for (std::vector<std::string> arguments : texts) {
        arguments.insert(arguments.begin(), {"--type=static const unsigned char", "display.bmp"});
        const programrun::commandresult made =
            programrun::runcommand(NIBDUMP_PROGRAM, folder, arguments);
        ASSERT_EQ(0, made.status) << made.errors;
    }

    const std::string command = "cd '" + folder.string() +
                                "' && '" C_COMPILER
                                "' -std=c99 -pedantic-errors -Wall -Wextra -Werror draw.c"
                                " -o draw && ./draw > printed";
    ASSERT_EQ(0, std::system(command.c_str())) << command;
    std::string expected = "1024 1024\n";
    for (int pass = 0; pass < 2; ++pass)
        for (const std::string &row : rows)
            expected += row + "\n";
    EXPECT_EQ(expected, readfile(folder / "printed"));
}

// Draws back the pictures that display libraries take, by each one's documented
// layout, from the arrays alone: XBM (rows of whole bytes, the leftmost pixel in the
// lowest bit, set where dark), an SSD1306 page buffer (pages of 8 rows, a byte a
// column, bit 0 the top row, lit where light), each as the picture's indices (index 0
// black, 1 white); and GBA 4-bit tiles (8 x 8 tiles left to right, top to bottom, 4
// bytes a tile's row, the left pixel in the low nibble) as hex digits, then their
// palette of 5-bit blue, green and red, the red lowest.
const std::string librariesfile =
    "#include <stdio.h>\n"
    "#include \"xbm.h\"\n"
    "#include \"oled.h\"\n"
    "#include \"tiles.h\"\n"
    "static int xbmindex(int x, int y)\n"
    "{\n"
    "    int set = xbm[y * ((XBM_WIDTH + 7) / 8) + x / 8] >> (x % 8) & 1;\n"
    "    return !set;\n"
    "}\n"
    "static int oledindex(int x, int y)\n"
    "{\n"
    "    return oled[y / 8 * OLED_WIDTH + x] >> (y % 8) & 1;\n"
    "}\n"
    "static int tileindex(int x, int y)\n"
    "{\n"
    "    int tile = y / 8 * (TILES_WIDTH / 8) + x / 8;\n"
    "    unsigned char byte = tiles[tile * 32 + y % 8 * 4 + x % 8 / 2];\n"
    "    return x % 2 == 0 ? byte & 15 : byte >> 4;\n"
    "}\n"
    "static void draw(int (*pixel)(int, int), int width, int height)\n"
    "{\n"
    "    for (int y = 0; y < height; ++y) {\n"
    "        for (int x = 0; x < width; ++x)\n"
    "            putchar(\"0123456789abcdef\"[pixel(x, y)]);\n"
    "        putchar('\\n');\n"
    "    }\n"
    "}\n"
    "int main(void)\n"
    "{\n"
    "    printf(\"%u %u %u %u\\n\", (unsigned)sizeof xbm, (unsigned)sizeof oled,\n"
    "           (unsigned)sizeof tiles, (unsigned)(sizeof tiles_palette / sizeof "
    "*tiles_palette));\n"
    "    draw(xbmindex, XBM_WIDTH, XBM_HEIGHT);\n"
    "    draw(oledindex, OLED_WIDTH, OLED_HEIGHT);\n"
    "    draw(tileindex, TILES_WIDTH, TILES_HEIGHT);\n"
    "    for (int i = 0; i < 16; ++i)\n"
    "        printf(\"%d %d %d\\n\", tiles_palette[i] & 31, tiles_palette[i] >> 5 & 31,\n"
    "               tiles_palette[i] >> 10 & 31);\n"
    "    return 0;\n"
    "}\n";

TEST(pictures, drawbackasdisplaylibrariesreadthem)
{
    if (std::string(C_COMPILER).empty())
        GTEST_SKIP() << "no C compiler here";
    // 128 x 64, two colours, as for the display forms above; 16 x 16, sixteen greys.
    std::vector<std::string> rows, tilerows;
    for (int y = 0; y < 64; ++y) {
        std::string row;
        for (int x = 0; x < 128; ++x) {
            const int distance = (x - 40) * (x - 40) + (y - 30) * (y - 30);
            row += distance < 300 || x == 3 * y || (x * y) % 13 == 1 ? '1' : '0';
        }
        rows.push_back(row);
    }
    for (int y = 0; y < 16; ++y) {
        std::string row;
        for (int x = 0; x < 16; ++x)
            row += "0123456789abcdef"[(x + 3 * y + x * y / 4) % 16];
        tilerows.push_back(row);
    }
    const fs::path folder = programrun::freshfolder(SCRATCH_FOLDER);
    writefile(folder / "display.bmp", makebitmap(128, rows, formof(1)));
    writefile(folder / "sprite.bmp", makebitmap(16, tilerows));
    writefile(folder / "libraries.c", librariesfile);
    const std::string type = "--type=static const unsigned char";
    const std::vector<std::vector<std::string>> texts = {
        {"--for=xbm", type, "display.bmp", "-n", "xbm", "-o", "xbm.h"},
        {"--for=ssd1306", type, "display.bmp", "-n", "oled", "-o", "oled.h"},
        {"--for=gba-4bpp", type, "--palette-type=static const unsigned short", "sprite.bmp", "-n",
         "tiles", "-o", "tiles.h"},
    };
    for (const std::vector<std::string> &arguments : texts) {
        const programrun::commandresult made =
            programrun::runcommand(NIBDUMP_PROGRAM, folder, arguments);
        ASSERT_EQ(0, made.status) << made.errors;
    }

    const std::string command = "cd '" + folder.string() +
                                "' && '" C_COMPILER
                                "' -std=c99 -pedantic-errors -Wall -Wextra -Werror libraries.c"
                                " -o libraries && ./libraries > printed";
    ASSERT_EQ(0, std::system(command.c_str())) << command;
    std::string expected = "1024 1024 128 16\n";
    for (int pass = 0; pass < 2; ++pass)
        for (const std::string &row : rows)
            expected += row + "\n";
    for (const std::string &row : tilerows)
        expected += row + "\n";
    for (int i = 0; i < 16; ++i) { // the greys of the bitmap, i * 17, cut to 5 bits
        const std::string level = std::to_string(i * 17 >> 3);
        expected += level + " " + level + " " + level + "\n";
    }
    EXPECT_EQ(expected, readfile(folder / "printed"));
}

// Entries of 0x80 and more (a picture of indices 0 and 1, inverted) in each type, and
// what each compiler takes with the flags given; char is signed here, as on x86.
struct typecase {
    const char *name;
    std::vector<std::string> options; // nibdump's, beyond the bitmap and -o picture.h
    bool cplusplus;
    const char *flags;
    bool compiles;
};

const typecase typecases[] = {
    {"a plain char in C", {}, false, "-std=c99 -Wall -Wextra -Werror", true},
    {"a plain char in C, pedantic", {}, false, "-std=c99 -Wall -Wextra -Wpedantic -Werror", false},
    {"a plain char in C++, a narrowing error", {}, true, "-std=c++17 -Wall -Wextra", false},
    {"unsigned char in C, pedantic",
     {"--type=const unsigned char"},
     false,
     "-std=c99 -Wall -Wextra -Wpedantic -Werror",
     true},
    {"unsigned char in C++",
     {"--type=const unsigned char"},
     true,
     "-std=c++17 -Wall -Wextra -Werror",
     true},
    {"uint8_t in C++",
     {"--type=const std::uint8_t"},
     true,
     "-std=c++17 -Wall -Wextra -Werror",
     true},
    {"an unused static picture of an included header, in C",
     {"--type=static const unsigned char"},
     false,
     "-std=c99 -Wall -Wextra -Werror",
     true},
    {"an unused static picture of an included header, in C++",
     {"--type=static const unsigned char"},
     true,
     "-std=c++17 -Wall -Wextra -Werror",
     true},
};

TEST(pictures, compileaseachtypeandcompilertakethem)
{
    if (std::string(C_COMPILER).empty() || std::string(CXX_COMPILER).empty())
        GTEST_SKIP() << "no C or C++ compiler here";
    if (!std::numeric_limits<char>::is_signed)
        GTEST_SKIP() << "char is unsigned here";
    for (const typecase &c : typecases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = programrun::freshfolder(SCRATCH_FOLDER);
        writefile(folder / "picture.bmp", makebitmap(3, {"010", "101"}, formof(1)));
        std::vector<std::string> arguments = c.options;
        arguments.insert(arguments.end(), {"picture.bmp", "-o", "picture.h"});
        const programrun::commandresult written =
            programrun::runcommand(NIBDUMP_PROGRAM, folder, arguments);
        ASSERT_EQ(0, written.status) << written.errors;
        const std::string file = c.cplusplus ? "main.cpp" : "main.c";
        writefile(folder / file, std::string(c.cplusplus ? "#include <cstdint>\n" : "") +
                                     "#include \"picture.h\"\nint main(void) { return 0; }\n");
        EXPECT_EQ(c.compiles,
                  compiles(folder, c.cplusplus ? CXX_COMPILER : C_COMPILER, c.flags, file))
            << readfile(folder / "compiler.txt");
    }
}

} // namespace
