// hexwiden tests: the built program run as a user runs it, answers on its standard input.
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
const std::string inputerror = "Error opening input file for reading: ";
const std::string outputerror = textmode("Error opening output file for writing\n");

// Array files have CR LF line ends and are the same bytes on every platform.
const std::string logo = "logo\r\n{0x1B, 0xE4, 0x00, 0xFF,\r\n0x5A, 0x3};\r\ndot {c0};\r\n";
const std::string widelogo = "logo\r\n{\r\n"
                             "0x03, 0xcf, 0xfc, 0x30, 0x00, 0x00, 0xff, 0xff, \r\n"
                             "0x33, 0xcc, 0x00, 0x0f, \r\n};\r\n"
                             "dot {\r\n0xf0, 0x00, \r\n};\r\n\r\n\r\n";

using programrun::readfile;
using programrun::result;
using programrun::writefile;

// A fresh working folder for the running test, holding logo.txt.
fs::path freshfolder()
{
    fs::path folder = programrun::freshfolder(SCRATCH_FOLDER);
    writefile(folder / "logo.txt", logo);
    return folder;
}

result run(const fs::path &folder, const std::string &answers)
{
    return programrun::run(program, folder, answers);
}

TEST(hexwiden, convertsafile)
{
    const fs::path folder = freshfolder();
    const result got = run(folder, "logo.txt\nwide.txt\n");
    EXPECT_EQ(banner + prompts + success, got.output);
    EXPECT_EQ(0, got.status);
    EXPECT_EQ(widelogo, readfile(folder / "wide.txt"));
    EXPECT_EQ(logo, readfile(folder / "logo.txt"));
}

TEST(hexwiden, printslinesastheconsoleendsthem)
{
    const fs::path folder = freshfolder();
    const result got = run(folder, "logo.txt wide.txt");
    if (programrun::windows)
        EXPECT_EQ("This file convert a 2-bit arrary file into 4-bit array file \r\n"
                  "Pls enter input file name to read: \r\n"
                  "Pls enter output file name to write: \r\n"
                  "Converted success!! \r\n",
                  got.output);
    else
        EXPECT_EQ("This file convert a 2-bit arrary file into 4-bit array file \n"
                  "Pls enter input file name to read: \n"
                  "Pls enter output file name to write: \n"
                  "Converted success!! \n",
                  got.output);
    EXPECT_EQ(widelogo, readfile(folder / "wide.txt"));
}

TEST(hexwiden, opensnameswithlettersbeyondascii)
{
    const fs::path folder = freshfolder();
    fs::rename(folder / "logo.txt", folder / programrun::storedname("caf", ".txt"));
    const std::string input = programrun::typedname("caf", ".txt");
    const std::string output = programrun::typedname("fianc", ".txt");

    EXPECT_EQ(banner + prompts + success, run(folder, input + " " + output).output);
    EXPECT_EQ(widelogo, readfile(folder / programrun::storedname("fianc", ".txt")));
    const std::string missing = programrun::typedname("missing-caf", ".txt");
    EXPECT_EQ(banner + prompts + inputerror + missing + textmode(" \n"),
              run(folder, missing + " out.txt").output); // the name as typed
    EXPECT_EQ(banner + prompts + outputerror, run(folder, input + " " + input).output);
    EXPECT_EQ(logo, readfile(folder / programrun::storedname("caf", ".txt")));
}

TEST(hexwiden, opensnamespipedinutf8)
{
    const fs::path folder = freshfolder();
    const std::string input = programrun::storedname("caf", ".txt"); // UTF-8 bytes
    const std::string output = programrun::storedname("fianc", ".txt");
    fs::rename(folder / "logo.txt", folder / input);
    EXPECT_EQ(banner + prompts + success, run(folder, input + " " + output + "\n").output);
    EXPECT_EQ(widelogo, readfile(folder / output));
}

TEST(hexwiden, takesquotednameswithblanks)
{
    const fs::path folder = freshfolder();
    fs::rename(folder / "logo.txt", folder / "my logo.txt");
    EXPECT_EQ(banner + prompts + success,
              run(folder, "\"my logo.txt\" \"wide logo.txt\"\n").output);
    EXPECT_EQ(widelogo, readfile(folder / "wide logo.txt"));
    EXPECT_EQ(banner + prompts + success, run(folder, "  \"my logo.txt\"\nwide.txt\n").output);
    EXPECT_EQ(widelogo, readfile(folder / "wide.txt"));
    // Echoed without the quotes.
    EXPECT_EQ(banner + prompts + inputerror + textmode("no such.txt \n"),
              run(folder, "\"no such.txt\" out.txt\n").output);
    EXPECT_FALSE(fs::exists(folder / "out.txt"));
}

TEST(hexwiden, opensnothingforanamethatholdsanul)
{
    const fs::path folder = freshfolder();
    const std::string nul(1, '\0');
    EXPECT_EQ(banner + prompts + outputerror, run(folder, "logo.txt o" + nul + "x.txt\n").output);
    EXPECT_FALSE(fs::exists(folder / "o"));
    // The name is printed as far as its NUL.
    EXPECT_EQ(banner + prompts + inputerror + textmode("logo.txt \n"),
              run(folder, "logo.txt" + nul + "x wide.txt\n").output);
    EXPECT_EQ(banner + prompts + outputerror,
              run(folder, "\"logo.txt\" \"o" + nul + "x.txt\"\n").output);
    EXPECT_FALSE(fs::exists(folder / "o"));
    EXPECT_FALSE(fs::exists(folder / "wide.txt"));
    EXPECT_EQ(logo, readfile(folder / "logo.txt"));
}

TEST(hexwiden, readsthenulldevice)
{
    const fs::path folder = freshfolder();
    const result got = run(folder, programrun::nulldevice + " wide.txt\n");
    EXPECT_EQ(banner + prompts + success, got.output);
    EXPECT_EQ("\r\n\r\n", readfile(folder / "wide.txt"));
}

#ifdef WINDOWS_PROGRAMS
// A console window of its own makes the run wait for Enter at its end; answers from a
// pipe must never. (A terminal on other systems never waits.)
TEST(hexwiden, neverwaitswhenanswersarepiped)
{
    const fs::path folder = freshfolder();
    for (const std::string answers : {"logo.txt wide.txt\n", "missing.txt wide.txt\n", ""}) {
        SCOPED_TRACE(answers);
        const result got = run(folder, answers); // within the run's time limit
        EXPECT_EQ(0, got.status);
        EXPECT_EQ(std::string::npos, got.output.find("Press Enter"));
    }
}
#endif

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

TEST(hexwiden, takesbothnamesfromoneline)
{
    const fs::path folder = freshfolder();
    writefile(folder / "wide.txt", std::string(1000, 'x')); // emptied, then written
    const result got = run(folder, "  logo.txt wide.txt");
    EXPECT_EQ(banner + prompts + success, got.output);
    EXPECT_EQ(widelogo, readfile(folder / "wide.txt"));
}

TEST(hexwiden, readsnamesofanylength)
{
    const fs::path folder = freshfolder();
    fs::path deep;
    for (int i = 0; i < 16; ++i)
        deep /= "a-folder-name-of-thirty-letters";
    fs::create_directories(folder / deep);
    fs::copy_file(folder / "logo.txt", folder / deep / "logo.txt");
    const std::string inputname = (deep / "logo.txt").string();
    const std::string outputname = (deep / "a-rather-long-output-file-name.txt").string();
    ASSERT_GT(outputname.size(), 500U);
    const result got = run(folder, inputname + "\n" + outputname + "\n");
    EXPECT_EQ(banner + prompts + success, got.output);
    EXPECT_EQ(widelogo, readfile(folder / outputname));
}

struct errorcase {
    const char *name;
    std::string answers;
    std::string lastline;
};

const errorcase errorcases[] = {
    {"missing input", "missing.txt out.txt", inputerror + textmode("missing.txt \n")},
    {"no answer at all", "", inputerror + textmode(" \n")},
    {"only white space", " \n\t\n", inputerror + textmode(" \n")},
    {"input is a folder", "folder out.txt", inputerror + textmode("folder \n")},
    {"no second answer", "logo.txt\n", outputerror},
    {"output in a missing folder", "logo.txt nofolder/out.txt", outputerror},
    {"output is a folder", "logo.txt folder", outputerror},
    {"output names the input", "logo.txt logo.txt", outputerror},
    {"output names the input another way", "logo.txt ./folder/../logo.txt", outputerror},
    {"output is a hard link to the input", "logo.txt hardlink.txt", outputerror},
    {"output is a symbolic link to the input", "logo.txt symlink.txt", outputerror},
    {"input is a symbolic link to the output", "symlink.txt logo.txt", outputerror},
};

TEST(hexwiden, endswithoneerrorline)
{
    for (const errorcase &c : errorcases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = freshfolder();
        fs::create_directory(folder / "folder");
        fs::create_hard_link(folder / "logo.txt", folder / "hardlink.txt");
        fs::create_symlink("logo.txt", folder / "symlink.txt");
        const result got = run(folder, c.answers);
        EXPECT_EQ(banner + prompts + c.lastline, got.output);
        EXPECT_EQ(0, got.status);
        EXPECT_EQ(logo, readfile(folder / "logo.txt")); // the input is never emptied
        EXPECT_FALSE(fs::exists(folder / "out.txt"));   // nor an output made
    }
}

TEST(hexwiden, reportsafailedwrite)
{
    if (programrun::windows || !fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    const fs::path folder = freshfolder();
    const result got = run(folder, "logo.txt /dev/full");
    EXPECT_EQ(banner + prompts + textmode("Error writing output file\n"), got.output);
    EXPECT_EQ(0, got.status);
}

TEST(hexwiden, reportsafailedread)
{
    // Reading a process's own memory at offset 0 fails: nothing is mapped there.
    if (programrun::windows || !fs::exists("/proc/self/mem"))
        GTEST_SKIP() << "no /proc/self/mem here";
    const fs::path folder = freshfolder();
    const result got = run(folder, "/proc/self/mem out.txt");
    EXPECT_EQ(banner + prompts + textmode("Error reading input file\n"), got.output);
    EXPECT_EQ(0, got.status);
    EXPECT_EQ("\r\n\r\n", readfile(folder / "out.txt")); // the pass ended as at the end of input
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

TEST(hexwiden, showseachpromptbeforewaiting)
{
    const fs::path folder = freshfolder();
    const std::string first = banner + textmode("Pls enter input file name to read: \n");
    const std::string second = textmode("Pls enter output file name to write: \n");
    const std::vector<std::string> arrived = programrun::converse(
        program, folder, {{first, "logo.txt\n"}, {second, "wide.txt\n"}, {success, ""}});
    EXPECT_EQ((std::vector<std::string>{first, second, success}), arrived);
    EXPECT_EQ(widelogo, readfile(folder / "wide.txt"));
}

} // namespace
