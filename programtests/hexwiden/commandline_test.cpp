// hexwiden tests: the built program run from its command line, as scripts and builds
// run it.
#include "programrun.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using programrun::readfile;
using programrun::textmode;
using programrun::writefile;

const std::string program = HEXWIDEN_PROGRAM;

// Array files have CR LF line ends and are the same bytes on every platform.
const std::string logo = "logo\r\n{0x1B, 0xE4, 0x00, 0xFF,\r\n0x5A, 0x3};\r\ndot {c0};\r\n";
const std::string widelogo = "logo\r\n{\r\n"
                             "0x03, 0xcf, 0xfc, 0x30, 0x00, 0x00, 0xff, 0xff, \r\n"
                             "0x33, 0xcc, 0x00, 0x0f, \r\n};\r\n"
                             "dot {\r\n0xf0, 0x00, \r\n};\r\n\r\n\r\n";
const std::string old = "yesterday's text\r\n";

const std::string help =
    "Usage: hexwiden [OPTION]... INPUT\n"
    "Widens every array of 2-bit pixels in INPUT, hex numbers between braces, into an\n"
    "array of 4-bit pixels. INPUT - is standard input. With no arguments at all, asks\n"
    "for the input and output files instead.\n"
    "\n"
    "  -o, --output=FILE  write the text to FILE, replaced whole once it is all written\n"
    "                     (standard output if none is given, or for -)\n"
    "      --c-source     read INPUT as a C or C++ source file: widen the arrays of\n"
    "                     bytes (char, uint8_t...), their numbers as C writes them, and\n"
    "                     copy everything else as it stands\n"
    "      --array=NAME   with --c-source, widen the array NAME, whatever its type, and\n"
    "                     no array that is not named (may be given again)\n"
    "  -h, --help         print this help and end\n"
    "      --version      print the version and end\n"
    "\n"
    "Example: hexwiden sprites.txt -o sprites-wide.txt\n"
    "         hexwiden --c-source --array=font font.c -o font-wide.c\n"
    "The manual page (man hexwiden) lists every message and exit status.\n";

// A C source file with a byte array, a table of indices and a macro call, and its
// widened forms.
const std::string fonts = "/* fonts */\n"
                          "const uint8_t font[2] = {0x1B, 0xE4};\n"
                          "const uint8_t map[] = {0, 1};\n"
                          "const uint8_t glyph[] = {\n"
                          "  bits2bytes(1,1,0,0),\n"
                          "};\n";
const std::string widefont = "/* fonts */\n"
                             "const uint8_t font[4] = {\n0x03, 0xcf, 0xfc, 0x30, \n};\n"
                             "const uint8_t map[] = {0, 1};\n"
                             "const uint8_t glyph[] = {\n"
                             "  bits2bytes(1,1,0,0),\n"
                             "};\n";

// A fresh working folder for the running test, holding logo.txt, fonts.c, old.txt,
// -logo.txt and a folder.
fs::path freshfolder()
{
    fs::path folder = programrun::freshfolder(SCRATCH_FOLDER);
    writefile(folder / "fonts.c", fonts);
    writefile(folder / "logo.txt", logo);
    writefile(folder / "-logo.txt", logo);
    writefile(folder / "old.txt", old);
    fs::create_directory(folder / "folder");
    return folder;
}

struct argumentcase {
    const char *name;
    std::vector<std::string> arguments;
    std::string input;  // standard input
    std::string output; // standard output
    std::string errors; // standard error, as written in text mode
    int status;
    std::string written; // old.txt afterwards
};

const std::string tryhelp = "Try 'hexwiden --help'.\n";

const argumentcase argumentcases[] = {
    {"to standard output", {"logo.txt"}, "", widelogo, "", 0, old},
    {"-o FILE", {"logo.txt", "-o", "old.txt"}, "", "", "", 0, widelogo},
    {"-oFILE before the input", {"-oold.txt", "logo.txt"}, "", "", "", 0, widelogo},
    {"--output=FILE", {"--output=old.txt", "logo.txt"}, "", "", "", 0, widelogo},
    {"--output FILE", {"logo.txt", "--output", "old.txt"}, "", "", "", 0, widelogo},
    {"-o - is standard output", {"logo.txt", "-o", "-"}, "", widelogo, "", 0, old},
    {"- is standard input", {"-", "-o", "old.txt"}, logo, "", "", 0, widelogo},
    {"-- before a name that starts with -", {"--", "-logo.txt"}, "", widelogo, "", 0, old},
    {"--help", {"--help"}, "", textmode(help), "", 0, old},
    {"-h with other arguments",
     {"logo.txt", "-h", "-o", "old.txt"},
     "",
     textmode(help),
     "",
     0,
     old},
    {"--version", {"--version"}, "", textmode("hexwiden 1.3.0\n"), "", 0, old},
    {"no input", {"-o", "old.txt"}, "", "", "hexwiden: no input file given\n" + tryhelp, 2, old},
    {"a C source file, its arrays named",
     {"--c-source", "--array", "font", "fonts.c", "-o", "old.txt"},
     "",
     "",
     "",
     0,
     widefont},
    {"a C source file from standard input",
     {"--array=font", "--c-source", "-"},
     fonts,
     widefont,
     "",
     0,
     old},
    {"an entry that is no number",
     {"--c-source", "fonts.c", "-o", "old.txt"},
     "",
     "",
     "hexwiden: fonts.c:5: 'bits2bytes' is not a number (name the arrays to widen with "
     "--array)\n",
     1,
     old},
    {"an entry that is no number, to standard output",
     {"--c-source", "fonts.c"},
     "",
     "",
     "hexwiden: fonts.c:5: 'bits2bytes' is not a number (name the arrays to widen with "
     "--array)\n",
     1,
     old},
    {"an array named that is not there",
     {"--c-source", "--array=font", "--array=tiles", "fonts.c", "-o", "old.txt"},
     "",
     "",
     "hexwiden: fonts.c: no array named 'tiles'\n",
     1,
     old},
    {"--array without --c-source",
     {"--array=font", "fonts.c"},
     "",
     "",
     "hexwiden: --array names the arrays of a C source file: give --c-source too\n" + tryhelp,
     2,
     old},
    {"an array name that is no identifier",
     {"--c-source", "--array=font-1", "fonts.c"},
     "",
     "",
     "hexwiden: invalid array name 'font-1': a name is a C identifier\n" + tryhelp,
     2,
     old},
    {"two inputs",
     {"logo.txt", "old.txt"},
     "",
     "",
     "hexwiden: extra operand 'old.txt'\n" + tryhelp,
     2,
     old},
    {"an unknown option",
     {"--foo", "logo.txt"},
     "",
     "",
     "hexwiden: unknown option '--foo'\n" + tryhelp,
     2,
     old},
    {"a name that starts with -",
     {"-logo.txt"},
     "",
     "",
     "hexwiden: unknown option '-l'\n" + tryhelp,
     2,
     old},
    {"-o without its value",
     {"logo.txt", "-o"},
     "",
     "",
     "hexwiden: option '-o' needs a value\n" + tryhelp,
     2,
     old},
    {"a missing input",
     {"missing.txt", "-o", "old.txt"},
     "",
     "",
     "hexwiden: missing.txt: Error opening input file for reading: No such file or directory\n",
     1,
     old},
    {"an input that is a folder",
     {"folder"},
     "",
     "",
     "hexwiden: folder: Error opening input file for reading: Is a directory\n",
     1,
     old},
    {"an output in a missing folder",
     {"logo.txt", "-o", "nofolder/wide.txt"},
     "",
     "",
     "hexwiden: nofolder/wide.txt: Error opening output file for writing: No such file or "
     "directory\n",
     1,
     old},
    {"an output that is a folder",
     {"logo.txt", "-o", "folder"},
     "",
     "",
     "hexwiden: folder: Error opening output file for writing: Is a directory\n",
     1,
     old},
    {"an output that is the input",
     {"old.txt", "-o", "./folder/../old.txt"},
     "",
     "",
     "hexwiden: ./folder/../old.txt: Error opening output file for writing: it is the input "
     "file\n",
     1,
     old},
};

TEST(hexwidencommandline, runsasitsargumentsask)
{
    for (const argumentcase &c : argumentcases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = freshfolder();
        const programrun::commandresult got =
            programrun::runcommand(program, folder, c.arguments, c.input);
        EXPECT_EQ(c.output, got.output);
        EXPECT_EQ(textmode(c.errors), got.errors);
        EXPECT_EQ(c.status, got.status);
        EXPECT_EQ(c.written, readfile(folder / "old.txt"));
        EXPECT_EQ(logo, readfile(folder / "logo.txt"));
        EXPECT_EQ("", programrun::partialfiles(folder));
    }
}

// An input whose widened text is far larger than a pipe or a block: 40,000 entries.
std::string manyentries()
{
    std::string input = "many {";
    for (int i = 0; i < 40000; ++i)
        input += "0x1B, ";
    return input + "};\r\n";
}

struct writefailurecase {
    const char *name;
    std::vector<std::string> arguments;
    std::string limits; // shell commands before the run
    std::string pipe;   // the command that reads the output, if any
    std::string output; // what came through the pipe
    std::string errors;
};

const writefailurecase writefailurecases[] = {
    {"a limit on file size",
     {"many.txt", "-o", "old.txt"},
     "ulimit -f 16 &&",
     "",
     "",
     "hexwiden: old.txt: Error writing output file: File too large\n"},
    {"a pipe whose reader has gone",
     {"many.txt"},
     "",
     "head -c 4",
     "many",
     "hexwiden: standard output: Error writing output file: Broken pipe\n"},
};

// Writes that a signal would end fail as writes: the line, exit status 1, the old
// file kept.
TEST(hexwidencommandline, saysawritethatfails)
{
    if (programrun::windows)
        GTEST_SKIP() << "no limit on file size, no signal for a closed pipe here";
    for (const writefailurecase &c : writefailurecases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = freshfolder();
        writefile(folder / "many.txt", manyentries());
        const programrun::commandresult got =
            programrun::runcommand(program, folder, c.arguments, "", c.limits, c.pipe);
        EXPECT_EQ(c.output, got.output);
        EXPECT_EQ(c.errors, got.errors);
        EXPECT_EQ(1, got.status);
        EXPECT_EQ(old, readfile(folder / "old.txt"));
        EXPECT_EQ("", programrun::partialfiles(folder));
    }
}

TEST(hexwidencommandline, saysawritefailureinthedialogue)
{
    if (programrun::windows)
        GTEST_SKIP() << "no limit on file size here";
    const fs::path folder = freshfolder();
    writefile(folder / "many.txt", manyentries());
    const programrun::result got =
        programrun::run(program, folder, "many.txt wide.txt\n", "ulimit -f 16 &&");
    EXPECT_EQ("This file convert a 2-bit arrary file into 4-bit array file \n"
              "Pls enter input file name to read: \n"
              "Pls enter output file name to write: \n"
              "Error writing output file\n",
              got.output);
    EXPECT_EQ(0, got.status);
}

} // namespace
