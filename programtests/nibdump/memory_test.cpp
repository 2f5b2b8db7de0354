// nibdump tests: runs in which memory runs out end with one line and exit status 0,
// the bitmap unchanged: each allocation failing in turn for every form of bitmap, and
// limits on memory.
#include "memorysweep.h"
#include "programrun.h"
#include "testbitmap.h"
#include "testgif.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using programrun::textmode;
using programrun::writefile;

const std::string banner = textmode("This file convert a 4-bit BMP into 2-bit DC.b file \n");
const std::string prompts =
    textmode("Pls enter binary file name to read: \nPls enter text file name to write: \n");
const std::string completed = textmode("Convertion Completed\n");
const std::string notenoughmemory = textmode("Not enough memory\n");

// Every last line that the program prints; those that end with a blank go on with a
// name, or the number found.
const std::set<std::string> documented = {"Error opening binaryfile file for reading: ",
                                          "Error opening text file for writing",
                                          "Error reading bitmap file",
                                          "Incomplete header",
                                          "Not a picture nibdump reads (BMP, PNG, JPEG or GIF)",
                                          "Unsupported bitmap format: ",
                                          "Unsupported bitmap size",
                                          "Incomplete pixel data",
                                          "More than 16 colours: index ",
                                          "Error writing text file",
                                          "Convertion Completed",
                                          "Not enough memory"};

// Names long enough, and quoted, that reading the answers allocates too.
const std::string answers = "\"the picture to dump.bmp\" \"the picture as text.txt\"\n";

fs::path freshfolder(const std::string &bitmap)
{
    fs::path folder = programrun::freshfolder(SCRATCH_FOLDER);
    writefile(folder / "the picture to dump.bmp", bitmap);
    return folder;
}

struct formcase {
    const char *name;
    std::string bitmap;
};

const formcase formcases[] = {
    {"4 bits", makebitmap(5, {"01234", "abcde"})},
    {"4 bits, top row first", makebitmap(5, {"01234", "abcde"}, formof(4, 40, true))},
    {"1 bit", makebitmap(5, {"01101", "10010"}, formof(1, 40, false))},
    {"2 bits", makebitmap(5, {"01233", "32100"}, formof(2, 40, false))},
    {"8 bits", makebitmap(5, {"01234", "abcde"}, formof(8, 40, false))},
    {"OS/2 1.x", makebitmap(5, {"01234", "abcde"}, formof(4, 12, false))},
    {"RLE8", makeencoded(4, 2, 8, std::string("\x04\x03\x00\x00\x04\x05\x00\x01", 8))},
    {"RLE4", makeencoded(4, 2, 4, std::string("\x04\x12\x00\x00\x04\x34\x00\x01", 8))},
};

const std::string &bitmapof(const std::string &name)
{
    return std::find_if(std::begin(formcases), std::end(formcases),
                        [&](const formcase &c) { return c.name == name; })
        ->bitmap;
}

TEST(nibdump, saysnotenoughmemorywhereverallocationfails)
{
    for (const formcase &c : formcases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = freshfolder(c.bitmap);
        memorysweep::failallocations(
            {NIBDUMP_FAILING_PROGRAM, folder, answers, folder / "the picture to dump.bmp", c.bitmap,
             folder / "the picture as text.txt", banner, banner + prompts + completed, documented},
            banner + prompts, notenoughmemory);
    }
}

TEST(nibdump, failsonitscommandlinewhereverallocationfails)
{
    for (const formcase &c : formcases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = freshfolder(c.bitmap);
        writefile(folder / "old.h", "yesterday's text\n");
        memorysweep::failcommandallocations(
            NIBDUMP_FAILING_PROGRAM, folder, {"the picture to dump.bmp", "-o", "old.h"},
            folder / "old.h", textmode("nibdump: Not enough memory\n"));
    }
    // Several bitmaps, named after their files, the first held, the second streamed.
    const fs::path folder = freshfolder(formcases[std::size(formcases) - 1].bitmap);
    writefile(folder / "old.h", "yesterday's text\n");
    writefile(folder / "second.bmp", formcases[0].bitmap);
    memorysweep::failcommandallocations(
        NIBDUMP_FAILING_PROGRAM, folder,
        {"-t", "const char", "the picture to dump.bmp", "second.bmp", "-o", "old.h"},
        folder / "old.h", textmode("nibdump: Not enough memory\n"));
    // Pages, which hold a page of columns; 8-bit pixels, held 8 bits each from RLE8.
    const fs::path paged = freshfolder(bitmapof("1 bit"));
    writefile(paged / "old.h", "yesterday's text\n");
    memorysweep::failcommandallocations(
        NIBDUMP_FAILING_PROGRAM, paged,
        {"--bits=1", "--pages", "the picture to dump.bmp", "-o", "old.h"}, paged / "old.h",
        textmode("nibdump: Not enough memory\n"));
    const fs::path eightbit = freshfolder(bitmapof("RLE8"));
    writefile(eightbit / "old.h", "yesterday's text\n");
    memorysweep::failcommandallocations(
        NIBDUMP_FAILING_PROGRAM, eightbit, {"-b", "8", "the picture to dump.bmp", "-o", "old.h"},
        eightbit / "old.h", textmode("nibdump: Not enough memory\n"));
}

struct sweepcase {
    const char *name;
    std::string bitmap;
    bool held; // in a pixel buffer, which the sweep reaches
};

TEST(nibdump, endseveryrunwithonelineunderanylimitonmemory)
{
    if (!programrun::memorylimits)
        GTEST_SKIP() << "no limit on memory under AddressSanitizer or Wine";
    // 2 MiB of pixels beside blocks of 256 KiB and 1 MiB: RLE4 codes of a narrow picture
    // (8 x 524288) decoded into a pixel buffer, those of a wide one (2048 x 2048) a row
    // at a time, and 4-bit rows streamed from the file.
    const sweepcase cases[] = {
        {"RLE4, narrow", makeencoded(8, 524288, 4, std::string("\x08\x12\0\1", 4)), true},
        {"RLE4", makeencoded(2048, 2048, 4, std::string("\x08\x12\0\1", 4)), false},
        {"4 bits",
         makefile(2048, 2048, bitmapform(), std::string(std::size_t{2048} * 1024, '\x5a')), false},
    };
    for (const sweepcase &c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = freshfolder(c.bitmap);
        const std::set<std::string> seen = memorysweep::sweeplimits(
            {NIBDUMP_PROGRAM, folder, answers, folder / "the picture to dump.bmp", c.bitmap,
             folder / "the picture as text.txt", banner, banner + prompts + completed, documented});
        EXPECT_EQ(c.held ? 1u : 0u, seen.count("Unsupported bitmap size"));
        EXPECT_EQ(1u, seen.count("Not enough memory"));
        EXPECT_EQ(1u, seen.count("Convertion Completed"));
    }
}

// From the command line with -o, a picture of 1024 x 1024 whose reading or turning
// takes memory of the system's (a GIF's screen, a turned picture's band, the frames of
// a sheet), or whose preview holds its text: under every limit, the text is written,
// or one line says why with exit status 1, the old file kept and no temporary file left.
TEST(nibdump, endsacommandlinerunwithonelineunderanylimitonmemory)
{
    if (!programrun::memorylimits)
        GTEST_SKIP() << "no limit on memory under AddressSanitizer or Wine";
    const std::string bitmap =
        makefile(1024, 1024, bitmapform(), std::string(std::size_t{512} * 1024, '\x5a'));
    const std::string gif =
        makegif(1024, 1024, {0x000000, 0xff0000, 0x00ff00, 0x0000ff},
                {placedimage(0, 0, 1024, 1024, std::string(std::size_t{1024} * 1024, '1')),
                 placedimage(0, 0, 2, 1, "23")});
    const struct {
        const char *name;
        std::string file;
        std::vector<std::string> options;
    } cases[] = {
        {"a GIF's screen", gif, {"--colour=rgb565"}},
        {"a turned picture", bitmap, {"--colour=rgb565", "--rotate=90"}},
        {"a sheet's frames", bitmap, {"--colour=rgb565", "--frames=64x64"}},
        {"a preview", bitmap, {"--preview=text"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = programrun::freshfolder(SCRATCH_FOLDER);
        writefile(folder / "picture", c.file);
        writefile(folder / "old.h", "yesterday's text\n");
        std::vector<std::string> arguments = c.options;
        arguments.insert(arguments.end(), {"picture", "-o", "old.h"});
        const std::set<std::string> seen = memorysweep::sweepcommandlimits(
            NIBDUMP_PROGRAM, folder, arguments, folder / "old.h",
            {textmode("nibdump: Not enough memory\n"),
             textmode("nibdump: picture: Unsupported bitmap size\n")});
        EXPECT_EQ(1u, seen.count(textmode("nibdump: Not enough memory\n")));
    }
}

} // namespace
