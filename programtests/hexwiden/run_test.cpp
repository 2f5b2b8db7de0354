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

} // namespace
