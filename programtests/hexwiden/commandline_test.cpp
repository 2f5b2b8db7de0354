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

// The path comes in as a macro from the build, so this test compiles only where HEXWIDEN_PROGRAM
// is defined.
const std::string program = HEXWIDEN_PROGRAM;

// Array files have CR LF line ends and are the same bytes on every platform.
const std::string logo = "logo\r\n{0x1B, 0xE4, 0x00, 0xFF,\r\n0x5A, 0x3};\r\ndot {c0};\r\n";
const std::string widelogo = "logo\r\n{\r\n"
                             "0x03, 0xcf, 0xfc, 0x30, 0x00, 0x00, 0xff, 0xff, \r\n"
                             "0x33, 0xcc, 0x00, 0x0f, \r\n};\r\n"
                             "dot {\r\n0xf0, 0x00, \r\n};\r\n\r\n\r\n";
// What old.txt holds before each run. It differs from every widened text here, so a run that wrote
// to old.txt shows.
const std::string old = "yesterday's text\r\n";

// A C source file with a byte array, a table of indices and a macro call, and its
// widened forms.
const std::string fonts = "/* fonts */\n"
                          "const uint8_t font[2] = {0x1B, 0xE4};\n"
                          "const uint8_t map[] = {0, 1};\n"
                          "const uint8_t glyph[] = {\n"
                          "  bits2bytes(1,1,0,0),\n"
                          "};\n";
// Each bit is doubled: 0x1B is 00011011, which gives 00000011 11001111, or 0x03, 0xcf; 0xE4 gives
// 0xfc, 0x30. The declared size doubles with the entries, from 2 to 4, while map and glyph must
// come through byte for byte, since only font is named.
const std::string widefont = "/* fonts */\n"
                             "const uint8_t font[4] = {\n0x03, 0xcf, 0xfc, 0x30, \n};\n"
                             "const uint8_t map[] = {0, 1};\n"
                             "const uint8_t glyph[] = {\n"
                             "  bits2bytes(1,1,0,0),\n"
                             "};\n";

// A fresh working folder for the running test, holding logo.txt, fonts.c, open.c,
// old.txt, -logo.txt and a folder.
fs::path freshfolder()
{
    // The qualified name is needed: a plain freshfolder here would find this function, which takes
    // no argument.
    fs::path folder = programrun::freshfolder(SCRATCH_FOLDER);
    writefile(folder / "fonts.c", fonts);
    writefile(folder / "logo.txt", logo);
    writefile(folder / "-logo.txt", logo);
    writefile(folder / "old.txt", old);
    writefile(folder / "open.c", "/* tiles */\nconst uint8_t a[] = {1, 2,\n");
    fs::create_directory(folder / "folder");
    return folder;
}

using programrun::argumentcase;

// A std::string, so that the messages below can be joined to it with +. It ends the message of
// each case with status 2, a wrong command line; the cases with status 1, where the input itself
// fails, go without it.
const std::string tryhelp = "Try 'hexwiden --help'.\n";

const argumentcase argumentcases[] = {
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
    {"an array named twice",
     {"--c-source", "--array=font", "--array", "font", "fonts.c", "-o", "old.txt"},
     "",
     "",
     "",
     0,
     widefont},
    {"an array not closed at the end of the file",
     {"--c-source", "open.c", "-o", "old.txt"},
     "",
     "",
     "hexwiden: open.c:2: array 'a' is not closed at the end of the file\n",
     1,
     old},
    {"--array without its name, before another option",
     {"--array", "--c-source", "logo.txt"},
     "",
     "",
     "hexwiden: option '--array' needs a name\n" + tryhelp,
     2,
     old},
    {"--array whose name starts with -",
     {"--c-source", "--array=-x", "fonts.c"},
     "",
     "",
     "hexwiden: option '--array' needs a name\n" + tryhelp,
     2,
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
};

TEST(hexwidencommandline, runsasitsargumentsask)
{
    for (const argumentcase &c : argumentcases) {
        // The checks below are shared by all the cases, so a failure is told apart only by this
        // name.
        SCOPED_TRACE(c.name);
        // Made anew for each case, because a successful run with -o replaces old.txt: the first
        // case leaves widefont there, and the second expects the old text.
        const fs::path folder = freshfolder();
        programrun::expectrun(program, folder, c, folder / "old.txt");
        // Checked after every case, including those that name logo.txt as input and are refused.
        EXPECT_EQ(logo, readfile(folder / "logo.txt"));
    }
}

} // namespace
