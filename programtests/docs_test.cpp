// Tests of the docs: every command that README.md and the manual pages' EXAMPLES show
// is run here, on files like the ones they name, and must succeed as shown; the
// commands that build the project itself are run by .ci/run.
#include "programrun.h"
#include "testbitmap.h"
#include "testpng.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using programrun::readfile;
using programrun::writefile;

// README.md, the man folder, the examples and .ci/run are all read from below this path, so the
// tests look at the source tree itself and not at a copy.
const fs::path source = SOURCE_FOLDER;

// A command as a doc shows it: one line, a block of shell lines, or a Makefile rule.
struct shown {
    // Must equal the doc of a table row exactly, as the text must, for the two to count as the
    // same command.
    std::string doc;  // "README.md", "hexwiden.1"
    std::string text; // as shown, the manual pages' escapes undone
};

// The lines of text.
std::vector<std::string> linesof(const std::string &text)
{
    // A last line without a newline still counts, while a newline at the very end adds no empty
    // line; empty text gives no lines at all.
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// The commands of README.md: each line of its sh blocks, and each text in backquotes
// that starts with a tool's name.
std::vector<shown> readmecommands()
{
    std::vector<shown> found;
    bool inblock = false;
    for (const std::string &line : linesof(readfile(source / "README.md"))) {
        // rfind with position 0 can match only at the start of the line, so this asks whether the
        // line begins with a fence.
        if (line.rfind("```", 0) == 0) {
            // Only a fence that reads exactly "```sh" opens a block. The closing fence, and the
            // fences of blocks in other languages, leave inblock false, so the lines of such other
            // blocks go through the search for backquotes below.
            inblock = !inblock && line == "```sh";
            continue;
        }
        // The line is kept whole, with any remark after the command, which is why table rows for
        // these blocks carry texts such as "   # build, then run every test".
        if (inblock && !line.empty()) {
            found.push_back({"README.md", line});
            continue;
        }
        for (std::size_t at = line.find('`'); at != std::string::npos;) {
            const std::size_t end = line.find('`', at + 1);
            // A backquote without a partner on the same line ends the search, so a quoted command
            // that wraps onto the next line is not found.
            if (end == std::string::npos)
                break;
            const std::string quoted = line.substr(at + 1, end - at - 1);
            // The blank after the name is part of the match: a bare mention of a tool, or the name
            // of its manual page, is not taken for a command.
            if (quoted.rfind("nibdump ", 0) == 0 || quoted.rfind("hexwiden ", 0) == 0)
                found.push_back({"README.md", quoted});
            // The search goes on after the closing backquote; otherwise that one would be read as
            // an opening one, and the prose between two quoted texts as a command.
            at = line.find('`', end + 1);
        }
    }
    return found;
}

// line with the manual page escapes that its examples use undone.
std::string unescaped(std::string line)
{
    // The pairs are applied in this order over the whole line. The plain backslash comes last, so
    // that a backslash it yields is not read as the start of another escape: \e- ends as \- and
    // does not shrink to a lone hyphen.
    const std::pair<std::string, std::string> escapes[] = {
        {"\\-", "-"}, {"\\(aq", "'"}, {"\\en", "\\n"}, {"\\e", "\\"}};
    for (const auto &escape : escapes)
        for (std::size_t at = 0; (at = line.find(escape.first, at)) != std::string::npos;
             at += escape.second.size())
            line.replace(at, escape.first.size(), escape.second);
    return line;
}

// The blocks of the EXAMPLES section of a manual page that hold commands: those whose
// lines start with "$ " (the lines after a command are what it prints), a shell loop,
// or a Makefile rule. Other blocks show text or C.
std::vector<shown> pagecommands(const std::string &page)
{
    std::vector<shown> found;
    bool inexamples = false;
    bool inblock = false;
    std::string block;
    for (const std::string &line : linesof(readfile(source / "man" / page))) {
        // Each section heading sets the flag anew, so the heading after EXAMPLES turns it off and
        // blocks from there on are passed over.
        if (line.rfind(".SH", 0) == 0)
            inexamples = line == ".SH EXAMPLES";
        else if (inexamples && line == ".nf") {
            inblock = true;
            block.clear();
        } else if (inblock && line == ".fi") {
            inblock = false;
            // The tab test finds a Makefile rule by its recipe: the tab must follow a newline, as
            // the line with the target comes first.
            const bool holdscommands = block.rfind("$ ", 0) == 0 || block.rfind("for ", 0) == 0 ||
                                       block.find("\n\t") != std::string::npos;
            // A block becomes one entry however many commands it holds, so the two nibdump lines
            // of the tft-espi and adafruit-gfx-rgb example share one table row and run in one
            // script.
            if (holdscommands)
                found.push_back({page, block});
        } else if (inblock) {
            // The newline that linesof dropped is put back after each line, so texts from the
            // manual pages end in a newline and those from README.md do not. The table rows must
            // follow this.
            block += unescaped(line) + "\n";
        }
    }
    return found;
}

// The pages are named here one by one; the commands of another page would go unnoticed until it
// joins this list.
std::vector<shown> allcommands()
{
    std::vector<shown> all = readmecommands();
    for (const char *page : {"hexwiden.1", "nibdump.1"}) {
        const std::vector<shown> pageones = pagecommands(page);
        all.insert(all.end(), pageones.begin(), pageones.end());
    }
    return all;
}

// The kind decides which test takes the row: commandsrunasshown runs the shell and make rows,
// while for a ci row the last test only looks for its text in .ci/run.
enum class how {
    shell, // run by the shell in a folder of sample files; "$ " lines and what they print
    make,  // a Makefile rule, made for the target given
    ci,    // builds the project itself: a line of .ci/run
};

struct documented {
    const char *doc;
    std::string text;
    how run;
    // Names a file that the rule can make from one of the sample files, such as heart.h from
    // heart.bmp.
    std::string target;   // for make
    // Rows may leave this out, and it is then empty. It is added after the output lines that the
    // shown text itself holds.
    std::string prints{}; // what a command of the README prints, which it does not show
};

// Every command that the docs show, and how it is run.
const documented commands[] = {
    {"README.md",
     "cmake --workflow --preset demo   # build, then run each tool on the files in "
     "examples/",
     how::ci, ""},
    {"README.md", "cmake --workflow --preset test   # build, then run every test", how::ci, ""},
    {"README.md", "apt-get install -y g++-mingw-w64-x86-64-posix wine wine64", how::ci, ""},
    {"README.md", "windows/fetchsources", how::ci, ""},
    {"README.md", "cmake --workflow --preset windows", how::ci, ""},
    {"README.md", "cmake -S . -B build-release -G Ninja -D BUILD_TESTING=OFF", how::ci, ""},
    {"README.md", "cmake --build build-release", how::ci, ""},
    {"README.md", "cmake --install build-release --prefix ~/.local   # or /usr/local, as root",
     how::ci, ""},
    {"README.md", "hexwiden logo.txt -o logo-wide.txt", how::shell, ""},
    {"README.md", "hexwiden --c-source --array=font font.c -o font-wide.c", how::shell, ""},
    {"README.md", "nibdump heart.bmp -o heart.h", how::shell, ""},
    {"README.md", "nibdump --for=ssd1306 --dither photo.png -o photo.h", how::shell, ""},
    {"README.md", "nibdump --for=ssd1306 --preview logo.png", how::shell, "",
     // The ring of logo.png: lit pixels white, two rows a line.
     "bitmap: 8 x 5, 1 bit, pages\n"
     "\x1b[38;2;0;0;0m\x1b[48;2;0;0;0m\u2580\x1b[48;2;255;255;255m\u2580"
     "\x1b[38;2;255;255;255m\x1b[48;2;0;0;0m\u2580\u2580\u2580\u2580"
     "\x1b[38;2;0;0;0m\x1b[48;2;255;255;255m\u2580\x1b[48;2;0;0;0m\u2580\x1b[0m\n"
     "\x1b[38;2;255;255;255m\x1b[48;2;0;0;0m\u2580\x1b[38;2;0;0;0m\x1b[48;2;255;255;255m\u2580"
     "\x1b[48;2;0;0;0m\u2580\u2580\u2580\u2580\x1b[48;2;255;255;255m\u2580"
     "\x1b[38;2;255;255;255m\x1b[48;2;0;0;0m\u2580\x1b[0m\n"
     "\x1b[38;2;0;0;0m\u2580\u2580\x1b[38;2;255;255;255m\u2580\u2580\u2580\u2580"
     "\x1b[38;2;0;0;0m\u2580\u2580\x1b[0m\n"},
    {"README.md", "nibdump --type=\"static const unsigned char\" hero.bmp coin.bmp -o sprites.h",
     how::shell, ""},
    {"README.md", "nibdump --for=ssd1306 -n logo -t \"const uint8_t\" logo.bmp -o logo.h",
     how::shell, ""},
    {"README.md", "nibdump --for=adafruit-gfx -n logo -t \"const uint8_t\" logo.bmp -o logo.h",
     how::shell, ""},
    {"README.md", "nibdump --for=xbm -n logo -t \"const uint8_t\" logo.bmp -o logo.h", how::shell,
     ""},
    {"README.md", "nibdump --for=epaper -n logo -t \"const uint8_t\" logo.bmp -o logo.h",
     how::shell, ""},
    {"README.md",
     "nibdump --for=epaper-4grey -n splash -t \"const uint8_t\" splash.bmp -o splash.h", how::shell,
     ""},
    {"README.md", "nibdump --for=lvgl-i4 -n icon -t \"const uint8_t\" icon.bmp -o icon.h",
     how::shell, ""},
    {"README.md", "nibdump --for=tft-espi -n photo -t \"const uint16_t\" photo.jpg -o photo.h",
     how::shell, ""},
    {"README.md", "nibdump --for=lvgl9-rgb565a8 -n logo logo.png -o logo.h", how::shell, ""},
    {"README.md",
     "nibdump --for=gba-4bpp -n sprite -t \"const unsigned char\" sprite.bmp -o sprite.h",
     how::shell, ""},
    {"README.md", "nibdump --for=arduboy --frames=16x16 -n walk walk.png -o walk.h", how::shell,
     ""},
    {"README.md", "nibdump --for=tft-espi -n spin spin.gif -o spin.h", how::shell, ""},
    {"hexwiden.1", "$ hexwiden sprites.txt -o sprites-wide.txt\n", how::shell, ""},
    {"hexwiden.1",
     "for input in art/*.txt; do\n"
     "    hexwiden \"$input\" -o \"${input%.txt}.wide.txt\" || exit 1\n"
     "done\n",
     how::shell, ""},
    {"hexwiden.1", "$ hexwiden --c-source --array=tiles level.c -o level-wide.c\n", how::shell, ""},
    {"hexwiden.1", "%.wide.txt: %.txt\n\thexwiden $< -o $@\n", how::make, "logo.wide.txt"},
    {"hexwiden.1",
     "$ echo \"logo.txt logo-wide.txt\" | hexwiden\n"
     "This file convert a 2-bit arrary file into 4-bit array file\n"
     "Pls enter input file name to read:\n"
     "Pls enter output file name to write:\n"
     "Converted success!!\n",
     how::shell, ""},
    {"nibdump.1", "$ nibdump heart.bmp -o heart.h\n", how::shell, ""},
    {"nibdump.1",
     "for bitmap in art/*.bmp; do\n"
     "    nibdump \"$bitmap\" -o \"${bitmap%.bmp}.h\" || exit 1\n"
     "done\n",
     how::shell, ""},
    {"nibdump.1",
     "$ nibdump --type=\"static const unsigned char\" hero.bmp coin.bmp -o sprites.h\n", how::shell,
     ""},
    {"nibdump.1",
     "$ nibdump --bits=1 --pages --no-invert -n logo -t \"const uint8_t\" logo.bmp -o logo.h\n",
     how::shell, ""},
    {"nibdump.1", "$ nibdump --for=xbm -n logo -t \"const uint8_t\" logo.bmp -o logo.h\n",
     how::shell, ""},
    {"nibdump.1",
     "$ nibdump --for=gba-4bpp -n sprite -t \"const unsigned char\" sprite.bmp -o sprite.h\n",
     how::shell, ""},
    {"nibdump.1",
     "$ nibdump --for=tft-espi -n photo -t \"const uint16_t\" photo.jpg -o photo.h\n"
     "$ nibdump --for=adafruit-gfx-rgb --alpha=1 -n logo logo.png -o logo.h\n",
     how::shell, ""},
    {"nibdump.1",
     "$ nibdump --for=arduboy --frames=16x16 -n walk walk.png -o walk.h\n"
     "$ nibdump --for=tft-espi -n spin spin.gif -o spin.h\n",
     how::shell, ""},
    {"nibdump.1", "%.h: %.bmp\n\tnibdump $< -o $@\n", how::make, "heart.h"},
    {"nibdump.1",
     "$ printf 'heart.bmp heart.txt\\n' > answers\n"
     "$ nibdump < answers\n"
     "This file convert a 4-bit BMP into 2-bit DC.b file\n"
     "Pls enter binary file name to read:\n"
     "Pls enter text file name to write:\n"
     "Convertion Completed\n",
     how::shell, ""},
};

// Runs nothing itself but holds the table and the docs to each other in both directions: a command
// new to the docs needs a row, and a row whose command has left the docs must go. Doc and text are
// compared whole, so even a changed blank breaks the match. A command shown twice needs only one
// row.
TEST(docs, runseverycommandshown)
{
    const std::vector<shown> all = allcommands();
    for (const shown &command : all) {
        const bool known =
            std::any_of(std::begin(commands), std::end(commands), [&](const documented &row) {
                return row.doc == command.doc && row.text == command.text;
            });
        EXPECT_TRUE(known) << command.doc << " shows a command that no test runs:\n"
                           << command.text;
    }
    for (const documented &row : commands) {
        const bool shownthere = std::any_of(all.begin(), all.end(), [&](const shown &command) {
            return row.doc == command.doc && row.text == command.text;
        });
        EXPECT_TRUE(shownthere) << row.doc << " no longer shows:\n" << row.text;
    }
}

// A fresh folder of the files that the docs' commands name.
fs::path folderofsamples()
{
    fs::path folder = programrun::freshfolder(SCRATCH_FOLDER);
    const fs::path examples = source / "examples";
    fs::copy_file(examples / "logo.txt", folder / "logo.txt");
    // The same bytes under a second name, as the hexwiden page calls its input sprites.txt.
    fs::copy_file(examples / "logo.txt", folder / "sprites.txt");
    fs::copy_file(examples / "heart.bmp", folder / "heart.bmp");
    fs::copy_file(examples / "consumer" / "photo.jpg", folder / "photo.jpg");
    fs::copy_file(examples / "consumer" / "spin.gif", folder / "spin.gif");
    pngform logo;
    logo.depth = 1;
    logo.palette = std::vector<std::uint32_t>{0x000000, 0xffffff};
    // Each string is one row of eight pixels, a bit each: 0x3c is 00111100, 0x42 is 01000010 and
    // 0x81 is 10000001, which draws the ring. The preview text in the table is worked out from
    // these five rows, so a change here needs a change there.
    writefile(folder / "logo.png", makepng(8, {"\x3c", "\x42", "\x81", "\x42", "\x3c"}, logo));
    pngform photo;
    photo.colourtype = 0; // 8-bit grey
    writefile(folder / "photo.png",
              makepng(8,
                      {"\x10\x30\x50\x70\x90\xb0\xd0\xf0", std::string(8, '\x80'),
                       std::string(8, '\x40'), std::string(8, '\xc0'), std::string(8, '\x20'),
                       std::string(8, '\x60'), std::string(8, '\xa0'), std::string(8, '\xe0')},
                      photo));
    // Two frames of 16 x 16 side by side: a grey ramp, then its mirror.
    std::vector<std::string> walk;
    // The grey is the column within the ramp times 16, plus y. At x = 15, y = 15 that is 15 * 16 +
    // 15 = 255, the most a byte holds; x = 16 gives the same column value as x = 15, and x = 31
    // the same as x = 0.
    for (int y = 0; y < 16; ++y) {
        std::string row;
        for (int x = 0; x < 32; ++x)
            row += static_cast<char>((x < 16 ? x : 31 - x) * 16 + y);
        walk.push_back(row);
    }
    writefile(folder / "walk.png", makepng(32, walk, photo));
    // The two pictures differ in size, so the command that puts both into sprites.h meets more
    // than one width.
    writefile(folder / "hero.bmp", makebitmap(3, {"101", "010"}, formof(1)));
    writefile(folder / "coin.bmp", makebitmap(2, {"01", "10"}, formof(1)));
    // Nine pixels a row do not fill whole bytes at one bit each: the ninth falls into a second
    // byte.
    writefile(folder / "logo.bmp",
              makebitmap(9, {"110011001", "001100110", "111000111"}, formof(1)));
    writefile(folder / "splash.bmp", makebitmap(5, {"01233", "32100"}, formof(2)));
    writefile(folder / "title.bmp", makebitmap(3, {"012", "fed"}, formof(8)));
    writefile(folder / "icon.bmp", makebitmap(3, {"012", "fed"}));
    // Eight by eight pixels is one tile of the GBA, and the first two rows use each of the sixteen
    // values once.
    writefile(folder / "sprite.bmp",
              makebitmap(8, {"01234567", "89abcdef", "00000000", "11111111", "22222222", "33333333",
                             "44444444", "55555555"}));
    // The second array gives --array something to choose between. In pairs of bits 0x1B is 0, 1,
    // 2, 3 and 0xE4 is 3, 2, 1, 0, so each 2-bit value occurs.
    writefile(folder / "font.c", "const uint8_t font[2] = {0x1B, 0xE4};\n"
                                 "const uint8_t map[] = {0, 1};\n");
    writefile(folder / "level.c", "const uint8_t tiles[] = {0x1B, 0xE4};\n"
                                  "const uint8_t map[] = {0, 1};\n");
    fs::create_directory(folder / "art");
    fs::copy_file(examples / "logo.txt", folder / "art" / "logo.txt");
    fs::copy_file(examples / "heart.bmp", folder / "art" / "heart.bmp");
    return folder;
}

// Each line of text, its trailing blanks cut, as the manual pages show it.
std::string trimmed(const std::string &text)
{
    std::string lines;
    for (std::string line : linesof(text)) {
        // For an empty or all-blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so
        // the whole line is erased. Only spaces are cut, not tabs.
        line.erase(line.find_last_not_of(' ') + 1);
        lines += line + "\n";
    }
    return lines;
}

// The shell's script for a command shown: its "$ " lines, or the whole block.
std::string scriptof(const std::string &text, std::string &printed)
{
    // Commands from README.md, loops and Makefile rules carry no prompt; they come back whole, and
    // printed stays as the caller passed it.
    if (text.rfind("$ ", 0) != 0)
        return text;
    std::string script;
    for (const std::string &line : linesof(text))
        if (line.rfind("$ ", 0) == 0)
            script += line.substr(2) + "\n";
        else
            printed += line + "\n";
    return script;
}

TEST(docs, commandsrunasshown)
{
    // These folders go in front of PATH, so the bare names hexwiden and nibdump in the docs find
    // the programs under test before any installed ones.
    const std::string programs = fs::path(HEXWIDEN_PROGRAM).parent_path().string() + ":" +
                                 fs::path(NIBDUMP_PROGRAM).parent_path().string();
    const bool make = std::system("command -v make > /dev/null") == 0;
    for (const documented &row : commands) {
        if (row.run == how::ci)
            continue;
        SCOPED_TRACE(std::string(row.doc) + ": " + row.text);
        if (row.run == how::make && !make) {
            std::printf("no make here (apt-get install -y make): a Makefile rule not run\n");
            continue;
        }
        // Made anew for each row, since several rows write the same file, such as logo.h. For a
        // make row the target must not exist yet, or make could find it up to date and run
        // nothing.
        const fs::path folder = folderofsamples();
        std::string printed;
        std::string script = scriptof(row.text, printed);
        if (row.run == how::make) {
            writefile(folder / "Makefile", row.text);
            // Without -s make would print the recipe, and the output would no longer be empty as
            // expected below.
            script = "make -s " + row.target + "\n";
        }
        // With set -e the script stops at the first command that fails; otherwise the status would
        // be that of the last one, and a failure earlier in the block would be hidden. The script,
        // output and errors lie beside the folder, not among the samples.
        writefile(folder.parent_path() / "script", "set -e\n" + script);
        // The ../ paths count from the sample folder, because the shell opens them only after the
        // cd has succeeded.
        const std::string command = "cd " + programrun::quoted(folder.string()) +
                                    " && PATH=" + programrun::quoted(programs) +
                                    ":\"$PATH\" sh ../script > ../output 2> ../errors";
        const int status = std::system(command.c_str());
        EXPECT_EQ(0, status) << readfile(folder.parent_path() / "errors");
        // A message on the error stream fails the row even if the status is 0.
        EXPECT_EQ("", readfile(folder.parent_path() / "errors"));
        // Only the real output is trimmed, so the expected text must have no blanks at its line
        // ends. For a command that writes just its -o file both sides are empty.
        EXPECT_EQ(printed + row.prints, trimmed(readfile(folder.parent_path() / "output")));
    }
}

// The commands that build the project itself stand in .ci/run, which runs them.
TEST(docs, civerunsthebuildcommands)
{
    const std::string ci = readfile(source / ".ci" / "run");
    for (const documented &row : commands) {
        if (row.run != how::ci)
            continue;
        // Cuts the remark off: "cmake --workflow --preset test   # build, then run every test"
        // leaves "cmake --workflow --preset test". Without a remark find gives npos, and substr
        // keeps the whole text.
        const std::string command = row.text.substr(0, row.text.find("   #"));
        // The command may stand anywhere in .ci/run, also as part of a longer line.
        EXPECT_NE(std::string::npos, ci.find(command)) << command;
    }
}

} // namespace
