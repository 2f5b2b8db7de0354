// nibdump tests: the built program run from its command line, as scripts and builds
// run it.
#include "programrun.h"
#include "testbitmap.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using programrun::readfile;
using programrun::textmode;
using programrun::writefile;

const std::string program = NIBDUMP_PROGRAM;

// The picture of the worked example, 5 x 4, and its text in the platform's text mode.
const std::string picture = makebitmap(5, {"01234", "56789", "abcde", "f0123"});
const std::string picturetext = textmode("#define WIDTH 5\n"
                                         "#define HEIGHT 4\n"
                                         "char bitmap[] = {\n"
                                         "0xfe,0xdc,0xba,0x98,0x76,0x54,0x32,0x10,\n"
                                         "0xfe,0xdc,};\n");
const std::string old = "yesterday's text\n";

const std::string help =
    "Usage: nibdump [OPTION]... BITMAP...\n"
    "Writes the pixels of palette bitmaps (BMP) as C source text: #define WIDTH,\n"
    "#define HEIGHT and a char bitmap[] initialiser of 4-bit pixels, or of the form a\n"
    "display takes. BITMAP - is standard input. Several bitmaps give one text, each\n"
    "picture named after its file.\n"
    "With no arguments at all, asks for the bitmap and the text file instead.\n"
    "\n"
    "  -o, --output=FILE  write the text to FILE, replaced whole once it is all written\n"
    "                     (standard output if none is given, or for -)\n"
    "  -n, --name=NAME    name the picture NAME: NAME_WIDTH, NAME_HEIGHT, NAME[]\n"
    "  -t, --type=TYPE    declare the array as TYPE instead of char\n"
    "                     (for example --type=\"static const unsigned char\")\n"
    "  -b, --bits=N       write pixels of N bits, 8 / N to a byte: 1, 2, 4 or 8\n"
    "                     (4 if none is given)\n"
    "      --no-invert    write each pixel as its palette index, not 2^N - 1 - index\n"
    "      --row-aligned  start each row on a byte of its own\n"
    "      --pages        with --bits=1, write pages of 8 rows, a byte a column, its\n"
    "                     lowest bit the top row, as monochrome OLED and LCD\n"
    "                     controllers take them\n"
    "  -h, --help         print this help and end\n"
    "      --version      print the version and end\n"
    "\n"
    "Example: nibdump heart.bmp -o heart.h\n"
    "         nibdump --type=\"static const unsigned char\" hero.bmp coin.bmp -o sprites.h\n"
    "         nibdump --bits=1 --pages --no-invert logo.bmp -o logo.h\n"
    "The manual page (man nibdump) lists every message and exit status.\n";

// The picture's text named and typed, and the text of two pictures, picture.bmp and
// -x.bmp, in one.
const std::string namedtext = textmode("#define HEART_WIDTH 5\n"
                                       "#define HEART_HEIGHT 4\n"
                                       "static const unsigned char heart[] = {\n"
                                       "0xfe,0xdc,0xba,0x98,0x76,0x54,0x32,0x10,\n"
                                       "0xfe,0xdc,};\n");
const std::string twotext = textmode("#define PICTURE_WIDTH 5\n"
                                     "#define PICTURE_HEIGHT 4\n"
                                     "const char picture[] = {\n"
                                     "0xfe,0xdc,0xba,0x98,0x76,0x54,0x32,0x10,\n"
                                     "0xfe,0xdc,};\n"
                                     "\n"
                                     "#define _X_WIDTH 5\n"
                                     "#define _X_HEIGHT 4\n"
                                     "const char _x[] = {\n"
                                     "0xfe,0xdc,0xba,0x98,0x76,0x54,0x32,0x10,\n"
                                     "0xfe,0xdc,};\n");

// The picture in 8-bit pixels, each its palette index, named; and a picture of two
// colours in pages, inverted, alone and with a second.
const std::string eightbittext = textmode("#define HEART_WIDTH 5\n"
                                          "#define HEART_HEIGHT 4\n"
                                          "char heart[] = {\n"
                                          "0x00,0x01,0x02,0x03,0x04,0x05,0x06,0x07,\n"
                                          "0x08,0x09,0x0a,0x0b,0x0c,0x0d,0x0e,0x0f,\n"
                                          "0x00,0x01,0x02,0x03,};\n");
const std::string twocolours = makebitmap(3, {"101", "011"}, formof(1));
const std::string dots = makebitmap(2, {"10"}, formof(1));
const std::string twopagestext = textmode("#define TWOCOLOURS_WIDTH 3\n"
                                          "#define TWOCOLOURS_HEIGHT 2\n"
                                          "char twocolours[] = {\n"
                                          "0xfe,0xfd,0xfc,};\n"
                                          "\n"
                                          "#define DOTS_WIDTH 2\n"
                                          "#define DOTS_HEIGHT 1\n"
                                          "char dots[] = {\n"
                                          "0xfe,0xff,};\n");
const std::string pagestext = textmode("#define WIDTH 3\n"
                                       "#define HEIGHT 2\n"
                                       "char bitmap[] = {\n"
                                       "0xfe,0xfd,0xfc,};\n");

// A fresh working folder for the running test, holding picture.bmp, -x.bmp,
// twocolours.bmp, dots.bmp, old.h and a folder.
fs::path freshfolder()
{
    fs::path folder = programrun::freshfolder(SCRATCH_FOLDER);
    writefile(folder / "picture.bmp", picture);
    writefile(folder / "-x.bmp", picture);
    writefile(folder / "old.h", old);
    writefile(folder / "twocolours.bmp", twocolours);
    writefile(folder / "dots.bmp", dots);
    fs::create_directory(folder / "folder");
    return folder;
}

struct argumentcase {
    const char *name;
    std::vector<std::string> arguments;
    std::string input;  // standard input
    std::string output; // standard output
    std::string errors; // standard error, before text mode
    int status;
    std::string written; // old.h afterwards
};

const std::string tryhelp = "Try 'nibdump --help'.\n";

const argumentcase argumentcases[] = {
    {"to standard output", {"picture.bmp"}, "", picturetext, "", 0, old},
    {"-o FILE", {"picture.bmp", "-o", "old.h"}, "", "", "", 0, picturetext},
    {"--output=FILE", {"--output=old.h", "picture.bmp"}, "", "", "", 0, picturetext},
    {"- is standard input", {"-o", "old.h", "-"}, picture, "", "", 0, picturetext},
    {"- to -", {"-", "-o", "-"}, picture, picturetext, "", 0, old},
    {"-- before a name that starts with -", {"--", "-x.bmp"}, "", picturetext, "", 0, old},
    {"--help", {"--help"}, "", textmode(help), "", 0, old},
    {"--version", {"--version", "picture.bmp"}, "", textmode("nibdump 1.3.0\n"), "", 0, old},
    {"no bitmap", {}, "", "", "", 2, old}, // filled in below: no arguments is the dialogue
    {"two bitmaps",
     {"picture.bmp", "-x.bmp"},
     "",
     "",
     "nibdump: unknown option '-x'\n" + tryhelp,
     2,
     old},
    {"a name and a type",
     {"picture.bmp", "-n", "heart", "--type=static const unsigned char"},
     "",
     namedtext,
     "",
     0,
     old},
    {"a name and a type, short, from standard input",
     {"-nheart", "-t", "static const unsigned char", "-o", "old.h", "-"},
     picture,
     "",
     "",
     0,
     namedtext},
    {"two bitmaps after --",
     {"-t", "const char", "-o", "old.h", "--", "picture.bmp", "-x.bmp"},
     "",
     "",
     "",
     0,
     twotext},
    {"two bitmaps, the second missing",
     {"picture.bmp", "missing.bmp", "-o", "old.h"},
     "",
     "",
     "nibdump: missing.bmp: Error opening binaryfile file for reading: No such file or "
     "directory\n",
     1,
     old},
    {"an output that is the second bitmap",
     {"picture.bmp", "folder/../old.h", "-o", "old.h"},
     "",
     "",
     "nibdump: old.h: Error opening text file for writing: it is the input file\n",
     1,
     old},
    {"two bitmaps, the second refused, to standard output",
     {"picture.bmp", "folder/../old.h"},
     "",
     "",
     "nibdump: folder/../old.h: Not a BMP file\n",
     1,
     old},
    {"an invalid name",
     {"picture.bmp", "--name=big-heart"},
     "",
     "",
     "nibdump: invalid picture name 'big-heart': a name holds only letters, digits and '_'\n" +
         tryhelp,
     2,
     old},
    {"an invalid type",
     {"picture.bmp", "--type", "char x[4]", "-o", "old.h"},
     "",
     "",
     "nibdump: invalid type 'char x[4]': a type holds no ';', '{', '}', '=', '[' or ']'\n" +
         tryhelp,
     2,
     old},
    {"a name for two bitmaps",
     {"-n", "heart", "--", "picture.bmp", "-x.bmp"},
     "",
     "",
     "nibdump: --name names one picture; with several bitmaps, each is named after its "
     "file\n" +
         tryhelp,
     2,
     old},
    {"two bitmaps of one name",
     {"picture.bmp", "folder/../picture.bmp", "-o", "old.h"},
     "",
     "",
     "nibdump: 'picture.bmp' and 'folder/../picture.bmp' would both define 'picture'\n" + tryhelp,
     2,
     old},
    {"8 bits, not inverted, named",
     {"--bits=8", "--no-invert", "--name=heart", "picture.bmp"},
     "",
     eightbittext,
     "",
     0,
     old},
    {"pages of 1 bit, short options, from standard input",
     {"-b1", "--pages", "-o", "old.h", "-"},
     twocolours,
     "",
     "",
     0,
     pagestext},
    {"pages, rows aligned too",
     {"--row-aligned", "twocolours.bmp", "--pages", "--bits", "1"},
     "",
     pagestext,
     "",
     0,
     old},
    {"pages of two bitmaps",
     {"--bits=1", "--pages", "twocolours.bmp", "dots.bmp", "-o", "old.h"},
     "",
     "",
     "",
     0,
     twopagestext},
    {"1 bit for a picture of 16 colours",
     {"-b", "1", "--pages", "picture.bmp", "-o", "old.h"},
     "",
     "",
     "nibdump: picture.bmp: More than 2 colours: index 2 at 2,0\n",
     1,
     old},
    {"2 bits for the second of two bitmaps",
     {"-b", "2", "twocolours.bmp", "picture.bmp", "-o", "old.h"},
     "",
     "",
     "nibdump: picture.bmp: More than 4 colours: index 4 at 4,0\n",
     1,
     old},
    {"pages without 1 bit",
     {"--pages", "picture.bmp", "-o", "old.h"},
     "",
     "",
     "nibdump: --pages lays out pixels of 1 bit: give --bits=1 too\n" + tryhelp,
     2,
     old},
    {"pages with 1 bit given before 2",
     {"--bits=1", "--pages", "--bits=2", "twocolours.bmp"},
     "",
     "",
     "nibdump: --pages lays out pixels of 1 bit: give --bits=1 too\n" + tryhelp,
     2,
     old},
    {"bits of no pixel",
     {"--bits=3", "picture.bmp"},
     "",
     "",
     "nibdump: invalid bits '3': a pixel takes 1, 2, 4 or 8 bits\n" + tryhelp,
     2,
     old},
    {"bits without a value",
     {"picture.bmp", "--bits"},
     "",
     "",
     "nibdump: option '--bits' needs a value\n" + tryhelp,
     2,
     old},
    {"an unknown option",
     {"picture.bmp", "--foo"},
     "",
     "",
     "nibdump: unknown option '--foo'\n" + tryhelp,
     2,
     old},
    {"--output without its value",
     {"picture.bmp", "--output"},
     "",
     "",
     "nibdump: option '--output' needs a value\n" + tryhelp,
     2,
     old},
    {"a missing bitmap",
     {"missing.bmp", "-o", "old.h"},
     "",
     "",
     "nibdump: missing.bmp: Error opening binaryfile file for reading: No such file or "
     "directory\n",
     1,
     old},
    {"a refused bitmap",
     {"old.h", "-o", "new.h"},
     "",
     "",
     "nibdump: old.h: Not a BMP file\n",
     1,
     old},
    {"a bitmap refused from standard input",
     {"-", "-o", "old.h"},
     "BM",
     "",
     "nibdump: standard input: Incomplete header\n",
     1,
     old},
    {"an output in a missing folder",
     {"picture.bmp", "-o", "no/old.h"},
     "",
     "",
     "nibdump: no/old.h: Error opening text file for writing: No such file or directory\n",
     1,
     old},
    {"an output that is a folder",
     {"picture.bmp", "-o", "folder"},
     "",
     "",
     "nibdump: folder: Error opening text file for writing: Is a directory\n",
     1,
     old},
    {"an output that is the bitmap",
     {"picture.bmp", "-o", "folder/../picture.bmp"},
     "",
     "",
     "nibdump: folder/../picture.bmp: Error opening text file for writing: it is the input "
     "file\n",
     1,
     old},
};

TEST(nibdumpcommandline, runsasitsargumentsask)
{
    for (const argumentcase &c : argumentcases) {
        if (c.arguments.empty())
            continue;
        SCOPED_TRACE(c.name);
        const fs::path folder = freshfolder();
        const programrun::commandresult got =
            programrun::runcommand(program, folder, c.arguments, c.input);
        EXPECT_EQ(c.output, got.output);
        EXPECT_EQ(textmode(c.errors), got.errors);
        EXPECT_EQ(c.status, got.status);
        EXPECT_EQ(c.written, readfile(folder / "old.h"));
        EXPECT_EQ(picture, readfile(folder / "picture.bmp"));
        EXPECT_FALSE(fs::exists(folder / "new.h"));
        EXPECT_EQ("", programrun::partialfiles(folder));
    }
}

// From a pipe, which can't tell its size, the pixels are held whole first.
TEST(nibdumpcommandline, readsabitmapfromapipe)
{
    const fs::path folder = freshfolder();
    const std::string launcher =
        programrun::launcher().empty() ? "" : programrun::quoted(programrun::launcher()) + " ";
    const std::string command = "cd " + programrun::quoted(folder.string()) +
                                " && cat picture.bmp | " + launcher + programrun::quoted(program) +
                                " - -o old.h";
    EXPECT_EQ(0, std::system(command.c_str()));
    EXPECT_EQ(picturetext, readfile(folder / "old.h"));
}

TEST(nibdumpcommandline, givesnobitmapnamedasausageerror)
{
    const fs::path folder = freshfolder();
    const programrun::commandresult got = programrun::runcommand(program, folder, {"-o", "old.h"});
    EXPECT_EQ("", got.output);
    EXPECT_EQ(textmode("nibdump: no bitmap given\nTry 'nibdump --help'.\n"), got.errors);
    EXPECT_EQ(2, got.status);
}

struct refusalcase {
    const char *name;
    std::string bitmap;
    std::string line;
};

// The picture with 24 bits a pixel stated in its header.
std::string truecolour()
{
    std::string bitmap = picture;
    setfield(bitmap, 28, 24, 2);
    return bitmap;
}

const refusalcase refusalcases[] = {
    {"an empty file", "", "nibdump: odd.bmp: Incomplete header\n"},
    {"a PNG file", "\x89PNG\r\n\x1a\n", "nibdump: odd.bmp: Not a BMP file\n"},
    {"24 bits per pixel", truecolour(),
     "nibdump: odd.bmp: Unsupported bitmap format: 24 bits per pixel\n"},
    {"cut in the top row", picture.substr(0, picture.size() - 2),
     "nibdump: odd.bmp: Incomplete pixel data\n"},
};

TEST(nibdumpcommandline, keepstheoldfilewhenabitmapisrefused)
{
    for (const refusalcase &c : refusalcases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = freshfolder();
        writefile(folder / "odd.bmp", c.bitmap);
        // Alone, last or first among several bitmaps: nothing of any is written.
        const std::vector<std::string> runs[] = {
            {"odd.bmp", "-o", "old.h"},
            {"-o", "old.h", "picture.bmp", "--", "-x.bmp", "odd.bmp"},
            {"odd.bmp", "picture.bmp", "-o", "old.h"},
        };
        for (const std::vector<std::string> &arguments : runs) {
            const programrun::commandresult got =
                programrun::runcommand(program, folder, arguments);
            EXPECT_EQ("", got.output);
            EXPECT_EQ(textmode(c.line), got.errors);
            EXPECT_EQ(1, got.status);
            EXPECT_EQ(old, readfile(folder / "old.h"));
            EXPECT_EQ("", programrun::partialfiles(folder));
        }
    }
}

// A bitmap of 256 x 256 pixels, whose text is far larger than a pipe or a block.
std::string largebitmap()
{
    return makebitmap(256, std::vector<std::string>(256, std::string(256, '7')));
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
     {"large.bmp", "-o", "old.h"},
     "ulimit -f 16 &&",
     "",
     "",
     "nibdump: old.h: Error writing text file: File too large\n"},
    {"a pipe whose reader has gone",
     {"large.bmp"},
     "",
     "head -c 7",
     "#define",
     "nibdump: standard output: Error writing text file: Broken pipe\n"},
};

// Writes that a signal would end fail as writes: the line, exit status 1, the old
// file kept.
TEST(nibdumpcommandline, saysawritethatfails)
{
    if (programrun::windows)
        GTEST_SKIP() << "no limit on file size, no signal for a closed pipe here";
    for (const writefailurecase &c : writefailurecases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = freshfolder();
        writefile(folder / "large.bmp", largebitmap());
        const programrun::commandresult got =
            programrun::runcommand(program, folder, c.arguments, "", c.limits, c.pipe);
        EXPECT_EQ(c.output, got.output);
        EXPECT_EQ(c.errors, got.errors);
        EXPECT_EQ(1, got.status);
        EXPECT_EQ(old, readfile(folder / "old.h"));
        EXPECT_EQ("", programrun::partialfiles(folder));
    }
}

TEST(nibdumpcommandline, keepstheoldfilewhenareadfails)
{
    if (programrun::windows || !fs::exists("/proc/self/mem"))
        GTEST_SKIP() << "no /proc/self/mem here";
    const fs::path folder = freshfolder();
    const programrun::commandresult got =
        programrun::runcommand(program, folder, {"/proc/self/mem", "-o", "old.h"});
    EXPECT_EQ("nibdump: /proc/self/mem: Error reading bitmap file\n", got.errors);
    EXPECT_EQ(1, got.status);
    EXPECT_EQ(old, readfile(folder / "old.h"));
    EXPECT_EQ("", programrun::partialfiles(folder));
}

TEST(nibdumpcommandline, saysawritefailureinthedialogue)
{
    if (programrun::windows)
        GTEST_SKIP() << "no limit on file size here";
    const fs::path folder = freshfolder();
    writefile(folder / "large.bmp", largebitmap());
    const programrun::result got =
        programrun::run(program, folder, "large.bmp large.h\n", "ulimit -f 16 &&");
    EXPECT_EQ("This file convert a 4-bit BMP into 2-bit DC.b file \n"
              "Pls enter binary file name to read: \n"
              "Pls enter text file name to write: \n"
              "Error writing text file\n",
              got.output);
    EXPECT_EQ(0, got.status);
}

TEST(nibdumpcommandline, keepstheoldfilewhenasignalendstherun)
{
    if (programrun::windows)
        GTEST_SKIP() << "no signals here";
    for (const std::string signal : {"TERM", "HUP"}) {
        SCOPED_TRACE(signal);
        const fs::path folder = freshfolder();
        // The bitmap is to come down a pipe that stays open and empty while the run waits.
        const std::string command =
            "cd " + programrun::quoted(folder.string()) + " && mkfifo ../pipe && { " +
            programrun::quoted(program) + " - -o old.h < ../pipe & pid=$!; exec 3> ../pipe; " +
            "for i in $(seq 100); do ls | grep -q partial && break; sleep 0.1; done; " +
            "ls > ../during; kill -" + signal + " $pid; wait $pid; echo $? > ../status; }";
        std::system(command.c_str());
        EXPECT_NE(std::string::npos, readfile(folder.parent_path() / "during").find(".partial"));
        EXPECT_EQ(signal == "TERM" ? "143\n" : "129\n", readfile(folder.parent_path() / "status"));
        EXPECT_EQ(old, readfile(folder / "old.h"));
        EXPECT_EQ("", programrun::partialfiles(folder));
    }
}

#ifdef WINDOWS_PROGRAMS
// A file dropped onto the program's icon starts it in a console window of its own (a
// terminal here, through script), with the file as its only argument: its text is
// written beside it, and the window waits for Enter.
TEST(nibdumpcommandline, writesadroppedfilebesideit)
{
    const fs::path folder = freshfolder();
    const std::string run = programrun::quoted(programrun::launcher()) + " " +
                            programrun::quoted(program) + " picture.bmp";
    const std::string command = "cd " + programrun::quoted(folder.string()) +
                                " && for i in $(seq 30); do sleep 1; printf '\\r'; done | " +
                                "timeout 60 script -qec " + programrun::quoted(run) +
                                " /dev/null > ../output";
    EXPECT_EQ(0, std::system(command.c_str()));
    EXPECT_NE(std::string::npos, readfile(folder.parent_path() / "output").find("Wrote picture.h"));
    EXPECT_EQ(picturetext, readfile(folder / "picture.h"));
    EXPECT_EQ(old, readfile(folder / "old.h"));
}
#endif

TEST(nibdumpcommandline, opensnameswithlettersbeyondascii)
{
    const fs::path folder = freshfolder();
    const std::string bitmap = programrun::storedname("caf", ".bmp"); // UTF-8
    const std::string text = programrun::storedname("caf", ".h");
    writefile(folder / bitmap, picture);
    const programrun::commandresult got =
        programrun::runcommand(program, folder, {bitmap, "-o", text});
    EXPECT_EQ("", got.errors);
    EXPECT_EQ(0, got.status);
    EXPECT_EQ(picturetext, readfile(folder / text));
    const programrun::commandresult missing =
        programrun::runcommand(program, folder, {"x" + bitmap});
    EXPECT_EQ(textmode("nibdump: x" + bitmap +
                       ": Error opening binaryfile file for reading: No such file or directory\n"),
              missing.errors);
}

} // namespace
