// hexwiden tests: runs in which memory runs out end with one line and exit status 0,
// the input unchanged: each allocation failing in turn, and limits on memory.
#include "memorysweep.h"
#include "programrun.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

using programrun::textmode;
using programrun::writefile;

const std::string banner =
    textmode("This file convert a 2-bit arrary file into 4-bit array file \n");
const std::string prompts =
    textmode("Pls enter input file name to read: \nPls enter output file name to write: \n");
const std::string success = textmode("Converted success!! \n");
const std::string notenoughmemory = textmode("Not enough memory\n");

// Every last line that the program prints; the first goes on with a name.
const std::set<std::string> documented = {"Error opening input file for reading: ",
                                          "Error opening output file for writing",
                                          "Error reading input file",
                                          "Error writing output file",
                                          "Converted success!! ",
                                          "Not enough memory"};

// An array file with a nested array and a comment, its name long enough, and quoted,
// that reading the answers allocates too.
const std::string arrays =
    "/* sprites */\r\nconst unsigned char s[2][2] = {{0x1B, 0xE4}, {3}};\r\n";
const std::string answers = "\"the sprites to widen.txt\" \"the widened sprites.txt\"\n";

fs::path freshfolder()
{
    fs::path folder = programrun::freshfolder(SCRATCH_FOLDER);
    writefile(folder / "the sprites to widen.txt", arrays);
    return folder;
}

TEST(hexwiden, saysnotenoughmemorywhereverallocationfails)
{
    const fs::path folder = freshfolder();
    memorysweep::failallocations(
        {HEXWIDEN_FAILING_PROGRAM, folder, answers, folder / "the sprites to widen.txt", arrays,
         folder / "the widened sprites.txt", banner, banner + prompts + success, documented},
        banner + prompts, notenoughmemory);
}

TEST(hexwiden, failsonitscommandlinewhereverallocationfails)
{
    const fs::path folder = freshfolder();
    writefile(folder / "old.txt", "yesterday's text\r\n");
    memorysweep::failcommandallocations(
        HEXWIDEN_FAILING_PROGRAM, folder, {"the sprites to widen.txt", "-o", "old.txt"},
        folder / "old.txt", textmode("hexwiden: Not enough memory\n"));
    // A C source file, whose declarations and look ahead take memory of their own.
    writefile(folder / "tiles.c", "const char *name = \"tiles\";\n"
                                  "static const uint8_t tiles[2] PROGMEM = {0x1B, 'A'};\n"
                                  "const uint8_t strings[][2] = {\"a\"};\n"
                                  "const uint8_t map[] = {0};\n");
    memorysweep::failcommandallocations(HEXWIDEN_FAILING_PROGRAM, folder,
                                        {"--c-source", "--array=tiles", "tiles.c", "-o", "old.txt"},
                                        folder / "old.txt",
                                        textmode("hexwiden: Not enough memory\n"));
    memorysweep::failcommandallocations(
        HEXWIDEN_FAILING_PROGRAM, folder, {"--c-source", "tiles.c", "-o", "old.txt"},
        folder / "old.txt", textmode("hexwiden: Not enough memory\n"));
}

TEST(hexwiden, endseveryrunwithonelineunderanylimitonmemory)
{
    if (!programrun::memorylimits)
        GTEST_SKIP() << "no limit on memory under AddressSanitizer or Wine";
    const fs::path folder = freshfolder();
    const std::set<std::string> seen = memorysweep::sweeplimits(
        {HEXWIDEN_PROGRAM, folder, answers, folder / "the sprites to widen.txt", arrays,
         folder / "the widened sprites.txt", banner, banner + prompts + success, documented});
    // The sweep reaches the allocations that the program makes itself.
    EXPECT_EQ(1u, seen.count("Not enough memory"));
    EXPECT_EQ(1u, seen.count("Converted success!! "));
}

} // namespace
