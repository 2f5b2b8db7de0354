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

using programrun::readfile;
using programrun::result;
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
    const result whole =
        programrun::run(HEXWIDEN_FAILING_PROGRAM, folder, answers, memorysweep::failing(0));
    EXPECT_EQ(banner + prompts + success, whole.output);
    const unsigned long count = memorysweep::allocations(folder);
    EXPECT_GE(count, 4u); // both names, a block to read and one to write
    for (unsigned long failing = 1; failing <= count; ++failing) {
        SCOPED_TRACE("allocation " + std::to_string(failing) + " of " + std::to_string(count));
        fs::remove(folder / "the widened sprites.txt");
        const result got = programrun::run(HEXWIDEN_FAILING_PROGRAM, folder, answers,
                                           memorysweep::failing(failing));
        EXPECT_EQ(0, got.status);
        EXPECT_TRUE(memorysweep::endswithline(got.output, banner + prompts, notenoughmemory))
            << got.output;
        EXPECT_EQ("", readfile(folder / "the widened sprites.txt"));
        EXPECT_EQ(arrays, readfile(folder / "the sprites to widen.txt"));
    }
}

TEST(hexwiden, endseveryrunwithonelineunderanylimitonmemory)
{
    if (!programrun::memorylimits)
        GTEST_SKIP() << "no limit on memory under AddressSanitizer or Wine";
    const fs::path folder = freshfolder();
    const auto runwithin = [&](unsigned long kib, const std::string &answered) {
        return programrun::run(HEXWIDEN_PROGRAM, folder, answered, memorysweep::limit(kib));
    };
    // The least limit at which the program starts: it prints its banner.
    const unsigned long starts = memorysweep::leastlimit(
        [&](unsigned long kib) {
            return runwithin(kib, "").output.compare(0, banner.size(), banner) == 0;
        },
        memorysweep::leastsearched, memorysweep::mostsearched);
    // The least at which it converts the file.
    const unsigned long converts = memorysweep::leastlimit(
        [&](unsigned long kib) {
            return runwithin(kib, answers).output == banner + prompts + success;
        },
        starts, memorysweep::mostsearched);
    std::set<std::string> seen;
    const unsigned long steps = 40;
    for (unsigned long step = 0; step <= steps; ++step) {
        const unsigned long kib = starts + (converts - starts) * step / steps;
        SCOPED_TRACE("ulimit -v " + std::to_string(kib));
        fs::remove(folder / "the widened sprites.txt");
        const result got = runwithin(kib, answers);
        EXPECT_EQ(0, got.status); // neither a signal nor an abort
        const std::string line = memorysweep::lastline(got.output);
        EXPECT_TRUE(memorysweep::isoneof(documented, line)) << got.output;
        if (line != memorysweep::lastline(success)) {
            EXPECT_EQ("", readfile(folder / "the widened sprites.txt"));
        }
        EXPECT_EQ(arrays, readfile(folder / "the sprites to widen.txt"));
        seen.insert(line);
    }
    // The sweep reaches the allocations that the program makes itself.
    EXPECT_EQ(1u, seen.count("Not enough memory"));
    EXPECT_EQ(1u, seen.count("Converted success!! "));
}

} // namespace
