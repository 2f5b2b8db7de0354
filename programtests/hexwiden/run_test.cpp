// hexwiden tests: the built program run in its dialogue on its own inputs: entries left
// out, and long and many arrays in flat memory. The dialogue itself is the console
// layer's (programtests/console_test.cpp).
#include "programrun.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using programrun::textmode;

// What the program prints, with the console's line ends.
const std::string program = HEXWIDEN_PROGRAM;
const std::string banner =
    textmode("This file convert a 2-bit arrary file into 4-bit array file \n");
const std::string prompts =
    textmode("Pls enter input file name to read: \nPls enter output file name to write: \n");
const std::string success = textmode("Converted success!! \n");

using programrun::readfile;
using programrun::result;
using programrun::writefile;

// A fresh working folder for the running test.
fs::path freshfolder()
{
    return programrun::freshfolder(SCRATCH_FOLDER);
}

result run(const fs::path &folder, const std::string &answers)
{
    return programrun::run(program, folder, answers);
}

TEST(hexwiden, writesnothingwherenonumberstands)
{
    const fs::path folder = freshfolder();
    writefile(folder / "gaps.txt",
              "a[] = {0x01, 0x02, };\r\nb[] = {};\r\nc[] = {0x03 , 0x04,\r\n};\r\n");
    const result got = run(folder, "gaps.txt wide.txt");
    EXPECT_EQ(banner + prompts + success, got.output);
    EXPECT_EQ("a[] = {\r\n0x00, 0x03, 0x00, 0x0c, \r\n};\r\n"
              "b[] = {\r\n\r\n};\r\n"
              "c[] = {\r\n0x00, 0x0f, 0x00, 0x30, \r\n};\r\n\r\n\r\n",
              readfile(folder / "wide.txt"));
}

// Limits the program's address space to 8 MiB, a third of the input below.
const std::string smallmemory = "ulimit -v 8192 &&";

TEST(hexwiden, keepsmemoryflatoverlongandmanyarrays)
{
    if (!programrun::memorylimits)
        GTEST_SKIP() << "no limit on memory under AddressSanitizer or Wine";
    const fs::path folder = freshfolder();
    std::string numbers;
    for (int i = 0; i < 4000000; ++i)
        numbers += "0x1b, ";
    writefile(folder / "long.txt", "const unsigned char big[] = {" + numbers + "};\n");
    std::string empties;
    for (int i = 0; i < 1000000; ++i)
        empties += "{}";
    writefile(folder / "many.txt", empties);

    // One array of 4 million numbers, 24 MB: 8 million entries, 8 to a line.
    EXPECT_EQ(banner + prompts + success,
              programrun::run(program, folder, "long.txt wide.txt", smallmemory).output);
    std::string widened = "const unsigned char big[] = {\r\n";
    for (int i = 0; i < 1000000; ++i)
        widened += "0x03, 0xcf, 0x03, 0xcf, 0x03, 0xcf, 0x03, 0xcf, \r\n";
    widened += "\r\n};\r\n\r\n\r\n";
    EXPECT_TRUE(readfile(folder / "wide.txt") == widened); // 50 MB: no diff printed

    // A million empty arrays.
    EXPECT_EQ(banner + prompts + success,
              programrun::run(program, folder, "many.txt wide.txt", smallmemory).output);
    std::string opened;
    for (int i = 0; i < 1000000; ++i)
        opened += "{\r\n\r\n}";
    EXPECT_TRUE(readfile(folder / "wide.txt") == opened + "\r\n\r\n");
}

TEST(hexwiden, keepsmemoryflatoveralongwordofcsource)
{
    if (!programrun::memorylimits)
        GTEST_SKIP() << "no limit on memory under AddressSanitizer or Wine";
    const fs::path folder = freshfolder();
    // A word of 24 MiB outside every array, three times the limit on memory.
    const std::string word(std::size_t{24} * 1024 * 1024, 'w');
    writefile(folder / "long.c", "const uint8_t " + word + "[] = {0x1B};\nchar a[] = {0xE4};\n");
    const programrun::commandresult got = programrun::runcommand(
        program, folder, {"--c-source", "long.c", "-o", "wide.c"}, "", smallmemory);
    EXPECT_EQ("", got.errors);
    EXPECT_EQ(0, got.status);
    EXPECT_TRUE(readfile(folder / "wide.c") ==
                "const uint8_t " + word +
                    "[] = {\n0x03, 0xcf, \n};\nchar a[] = {\n0xfc, 0x30, \n};\n");
}

} // namespace
