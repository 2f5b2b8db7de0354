// Tests of the console layer as users meet it, run once for each tool: its dialogue,
// failed writes and reads, the replaced -o file, signals, names beyond ASCII and the
// standard streams. Each row names a tool: its texts and a sample input.
#include "programrun.h"
#include "testbitmap.h"
#include "testpng.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using programrun::readfile;
using programrun::result;
using programrun::textmode;
using programrun::writefile;

// A tool as these tests run it: its program, the texts it prints (before text mode),
// a sample input and what it becomes, and an input whose output is far larger than a
// pipe or a block.
struct toolsample {
    const char *name;
    std::string program;
    std::string banner;
    std::string inputprompt;
    std::string outputprompt;
    std::string success;
    std::string inputerror; // the name then follows, and " "
    std::string outputerror;
    std::string readerror;
    std::string writeerror;
    std::string extension;  // of an input's name
    std::string input;      // its bytes: the sample, stored as "sample" + extension
    std::string output;     // what the sample becomes
    std::string nullline;   // what reading the null device ends with
    std::string nulloutput; // and writes
    std::string readfailed; // what an output holds after a read that fails
    std::string large;      // an input whose output is large
    std::string largestart; // the first bytes of its output
    std::string old;        // an old output file's bytes
    std::string noinput;    // the usage error without an input
};

// Array files have CR LF line ends and are the same bytes on every platform.
const std::string logo = "logo\r\n{0x1B, 0xE4, 0x00, 0xFF,\r\n0x5A, 0x3};\r\ndot {c0};\r\n";
const std::string widelogo = "logo\r\n{\r\n"
                             "0x03, 0xcf, 0xfc, 0x30, 0x00, 0x00, 0xff, 0xff, \r\n"
                             "0x33, 0xcc, 0x00, 0x0f, \r\n};\r\n"
                             "dot {\r\n0xf0, 0x00, \r\n};\r\n\r\n\r\n";

// 40,000 entries.
std::string manyentries()
{
    std::string input = "many {";
    for (int i = 0; i < 40000; ++i)
        input += "0x1B, ";
    return input + "};\r\n";
}

// The picture of the worked example, 5 x 4, and the text written for it, whose line
// ends are the platform's text mode's.
const std::string picture = makebitmap(5, {"01234", "56789", "abcde", "f0123"});
const std::string picturetext = textmode("#define WIDTH 5\n"
                                         "#define HEIGHT 4\n"
                                         "char bitmap[] = {\n"
                                         "0xfe,0xdc,0xba,0x98,0x76,0x54,0x32,0x10,\n"
                                         "0xfe,0xdc,};\n");

const toolsample tools[] = {
    {"hexwiden",
     HEXWIDEN_PROGRAM,
     "This file convert a 2-bit arrary file into 4-bit array file ",
     "Pls enter input file name to read:",
     "Pls enter output file name to write:",
     "Converted success!! ",
     "Error opening input file for reading: ",
     "Error opening output file for writing",
     "Error reading input file",
     "Error writing output file",
     ".txt",
     logo,
     widelogo,
     "Converted success!! ",
     "\r\n\r\n",
     "\r\n\r\n", // the pass ends as at the end of input
     manyentries(),
     "many",
     "yesterday's text\r\n",
     "no input file given"},
    {"nibdump",
     NIBDUMP_PROGRAM,
     "This file convert a 4-bit BMP into 2-bit DC.b file ",
     "Pls enter binary file name to read:",
     "Pls enter text file name to write:",
     "Convertion Completed",
     "Error opening binaryfile file for reading: ",
     "Error opening text file for writing",
     "Error reading bitmap file",
     "Error writing text file",
     ".bmp",
     picture,
     picturetext,
     "Incomplete header",
     "",
     "", // no half picture is left
     makebitmap(256, std::vector<std::string>(256, std::string(256, '7'))),
     "#define",
     "yesterday's text\n",
     "no bitmap given"},
};

// The dialogue's lines as the tool prints them, in the console's line ends.
std::string bannerof(const toolsample &tool)
{
    return textmode(tool.banner + "\n");
}
std::string promptsof(const toolsample &tool)
{
    return textmode(tool.inputprompt + " \n" + tool.outputprompt + " \n");
}
std::string lineof(const std::string &text)
{
    return textmode(text + "\n");
}

// A fresh working folder for the running test and tool, holding the sample, "sample"
// with the tool's extension, and old, an old output.
fs::path freshfolder(const toolsample &tool)
{
    fs::path folder = programrun::freshfolder(std::string(SCRATCH_FOLDER) + "/" + tool.name);
    writefile(folder / ("sample" + tool.extension), tool.input);
    writefile(folder / "old", tool.old);
    fs::create_directory(folder / "folder");
    return folder;
}

result run(const toolsample &tool, const fs::path &folder, const std::string &answers,
           const std::string &limits = "")
{
    return programrun::run(tool.program, folder, answers, limits);
}

TEST(dialogue, converts)
{
    for (const toolsample &tool : tools) {
        SCOPED_TRACE(tool.name);
        const fs::path folder = freshfolder(tool);
        const std::string sample = "sample" + tool.extension;
        const result got = run(tool, folder, sample + "\nout.txt\n");
        EXPECT_EQ(bannerof(tool) + promptsof(tool) + lineof(tool.success), got.output);
        EXPECT_EQ(0, got.status);
        EXPECT_EQ(tool.output, readfile(folder / "out.txt"));
        EXPECT_EQ(tool.input, readfile(folder / sample));
    }
}

// The lines as written out, with the line ends of each platform's console and text mode.
TEST(dialogue, endslinesastheplatformdoes)
{
    const fs::path hexwiden = freshfolder(tools[0]);
    const result widened = run(tools[0], hexwiden, "sample.txt out.txt");
    const fs::path nibdump = freshfolder(tools[1]);
    const result dumped = run(tools[1], nibdump, "sample.bmp out.txt");
    if (programrun::windows) {
        EXPECT_EQ("This file convert a 2-bit arrary file into 4-bit array file \r\n"
                  "Pls enter input file name to read: \r\n"
                  "Pls enter output file name to write: \r\n"
                  "Converted success!! \r\n",
                  widened.output);
        EXPECT_EQ("This file convert a 4-bit BMP into 2-bit DC.b file \r\n"
                  "Pls enter binary file name to read: \r\n"
                  "Pls enter text file name to write: \r\n"
                  "Convertion Completed\r\n",
                  dumped.output);
        EXPECT_EQ("#define WIDTH 5\r\n"
                  "#define HEIGHT 4\r\n"
                  "char bitmap[] = {\r\n"
                  "0xfe,0xdc,0xba,0x98,0x76,0x54,0x32,0x10,\r\n"
                  "0xfe,0xdc,};\r\n",
                  readfile(nibdump / "out.txt"));
    } else {
        EXPECT_EQ("This file convert a 2-bit arrary file into 4-bit array file \n"
                  "Pls enter input file name to read: \n"
                  "Pls enter output file name to write: \n"
                  "Converted success!! \n",
                  widened.output);
        EXPECT_EQ("This file convert a 4-bit BMP into 2-bit DC.b file \n"
                  "Pls enter binary file name to read: \n"
                  "Pls enter text file name to write: \n"
                  "Convertion Completed\n",
                  dumped.output);
        EXPECT_EQ("#define WIDTH 5\n"
                  "#define HEIGHT 4\n"
                  "char bitmap[] = {\n"
                  "0xfe,0xdc,0xba,0x98,0x76,0x54,0x32,0x10,\n"
                  "0xfe,0xdc,};\n",
                  readfile(nibdump / "out.txt"));
    }
    EXPECT_EQ(widelogo, readfile(hexwiden / "out.txt")); // CR LF everywhere
}

TEST(dialogue, opensnameswithlettersbeyondascii)
{
    for (const toolsample &tool : tools) {
        SCOPED_TRACE(tool.name);
        const fs::path folder = freshfolder(tool);
        fs::rename(folder / ("sample" + tool.extension),
                   folder / programrun::storedname("caf", tool.extension));
        const std::string input = programrun::typedname("caf", tool.extension);
        const std::string output = programrun::typedname("fianc", ".txt");
        const std::string head = bannerof(tool) + promptsof(tool);

        EXPECT_EQ(head + lineof(tool.success), run(tool, folder, input + " " + output).output);
        EXPECT_EQ(tool.output, readfile(folder / programrun::storedname("fianc", ".txt")));
        const std::string missing = programrun::typedname("missing-caf", tool.extension);
        EXPECT_EQ(head + tool.inputerror + missing + textmode(" \n"),
                  run(tool, folder, missing + " out.txt").output); // the name as typed
        EXPECT_EQ(head + lineof(tool.outputerror), run(tool, folder, input + " " + input).output);
        EXPECT_EQ(tool.input, readfile(folder / programrun::storedname("caf", tool.extension)));
    }
}

TEST(dialogue, opensnamespipedinutf8)
{
    for (const toolsample &tool : tools) {
        SCOPED_TRACE(tool.name);
        const fs::path folder = freshfolder(tool);
        const std::string input = programrun::storedname("caf", tool.extension); // UTF-8 bytes
        const std::string output = programrun::storedname("fianc", ".txt");
        fs::rename(folder / ("sample" + tool.extension), folder / input);
        EXPECT_EQ(bannerof(tool) + promptsof(tool) + lineof(tool.success),
                  run(tool, folder, input + " " + output + "\n").output);
        EXPECT_EQ(tool.output, readfile(folder / output));
    }
}

TEST(dialogue, takesquotednameswithblanks)
{
    for (const toolsample &tool : tools) {
        SCOPED_TRACE(tool.name);
        const fs::path folder = freshfolder(tool);
        const std::string head = bannerof(tool) + promptsof(tool);
        fs::create_directory(folder / "my samples");
        fs::rename(folder / ("sample" + tool.extension),
                   folder / "my samples" / ("a sample" + tool.extension));
        const std::string input = (fs::path("my samples") / ("a sample" + tool.extension)).string();
        EXPECT_EQ(head + lineof(tool.success),
                  run(tool, folder, "\"" + input + "\" \"wide sample.txt\"\n").output);
        EXPECT_EQ(tool.output, readfile(folder / "wide sample.txt"));
        EXPECT_EQ(head + lineof(tool.success),
                  run(tool, folder, "'" + input + "' 'single quotes.txt'\n").output);
        EXPECT_EQ(tool.output, readfile(folder / "single quotes.txt"));
        EXPECT_EQ(head + lineof(tool.success),
                  run(tool, folder, "  \"" + input + "\"\nwide.txt\n").output);
        EXPECT_EQ(tool.output, readfile(folder / "wide.txt"));
        // Echoed without the quotes.
        EXPECT_EQ(head + tool.inputerror + textmode("no such" + tool.extension + " \n"),
                  run(tool, folder, "\"no such" + tool.extension + "\" out.txt\n").output);
        EXPECT_FALSE(fs::exists(folder / "out.txt"));
    }
}

TEST(dialogue, opensnothingforanamethatholdsanul)
{
    for (const toolsample &tool : tools) {
        SCOPED_TRACE(tool.name);
        const fs::path folder = freshfolder(tool);
        const std::string head = bannerof(tool) + promptsof(tool);
        const std::string sample = "sample" + tool.extension;
        const std::string nul(1, '\0');
        EXPECT_EQ(head + lineof(tool.outputerror),
                  run(tool, folder, sample + " o" + nul + "x.txt\n").output);
        EXPECT_FALSE(fs::exists(folder / "o"));
        // The name is printed as far as its NUL.
        EXPECT_EQ(head + tool.inputerror + textmode(sample + " \n"),
                  run(tool, folder, sample + nul + "x out.txt\n").output);
        EXPECT_EQ(head + lineof(tool.outputerror),
                  run(tool, folder, "\"" + sample + "\" \"o" + nul + "x.txt\"\n").output);
        EXPECT_FALSE(fs::exists(folder / "o"));
        EXPECT_FALSE(fs::exists(folder / "out.txt"));
        EXPECT_EQ(tool.input, readfile(folder / sample));
    }
}

TEST(dialogue, readsthenulldevice)
{
    for (const toolsample &tool : tools) {
        SCOPED_TRACE(tool.name);
        const fs::path folder = freshfolder(tool);
        const result got = run(tool, folder, programrun::nulldevice + " out.txt\n");
        EXPECT_EQ(bannerof(tool) + promptsof(tool) + lineof(tool.nullline), got.output);
        EXPECT_EQ(tool.nulloutput, readfile(folder / "out.txt"));
    }
}

#ifdef WINDOWS_PROGRAMS
// A console window of its own makes the run wait for Enter at its end; answers from a
// pipe must never. (A terminal on other systems never waits.)
TEST(dialogue, neverwaitswhenanswersarepiped)
{
    for (const toolsample &tool : tools) {
        SCOPED_TRACE(tool.name);
        const fs::path folder = freshfolder(tool);
        for (const std::string &answers :
             {"sample" + tool.extension + " out.txt\n", "missing" + tool.extension + " out.txt\n",
              std::string()}) {
            SCOPED_TRACE(answers);
            const result got = run(tool, folder, answers); // within the run's time limit
            EXPECT_EQ(0, got.status);
            EXPECT_EQ(std::string::npos, got.output.find("Press Enter"));
        }
    }
}
#endif

TEST(dialogue, takesbothnamesfromoneline)
{
    for (const toolsample &tool : tools) {
        SCOPED_TRACE(tool.name);
        const fs::path folder = freshfolder(tool);
        writefile(folder / "out.txt", std::string(1000, 'x')); // emptied, then written
        const result got = run(tool, folder, "  sample" + tool.extension + " out.txt");
        EXPECT_EQ(bannerof(tool) + promptsof(tool) + lineof(tool.success), got.output);
        EXPECT_EQ(tool.output, readfile(folder / "out.txt"));
    }
}

TEST(dialogue, readsnamesofanylength)
{
    for (const toolsample &tool : tools) {
        SCOPED_TRACE(tool.name);
        const fs::path folder = freshfolder(tool);
        fs::path deep;
        for (int i = 0; i < 16; ++i)
            deep /= "a-folder-name-of-thirty-letters";
        fs::create_directories(folder / deep);
        const std::string sample = "sample" + tool.extension;
        fs::copy_file(folder / sample, folder / deep / sample);
        const std::string inputname = (deep / sample).string();
        const std::string outputname = (deep / "a-rather-long-output-file-name.txt").string();
        ASSERT_GT(outputname.size(), 500U);
        const result got = run(tool, folder, inputname + "\n" + outputname + "\n");
        EXPECT_EQ(bannerof(tool) + promptsof(tool) + lineof(tool.success), got.output);
        EXPECT_EQ(tool.output, readfile(folder / outputname));
    }
}

struct openingcase {
    const char *name;
    std::string answers; // as fortool writes them
    bool inputfails;     // else the output fails
    std::string named;   // the input named in its line
};

const openingcase openingcases[] = {
    {"missing input", "missing{ext} out.txt", true, "missing{ext}"},
    {"no answer at all", "", true, ""},
    {"only white space", " \n\t\n", true, ""},
    {"input is a folder", "folder out.txt", true, "folder"},
    {"no second answer", "sample{ext}\n", false, ""},
    {"output in a missing folder", "sample{ext} nofolder/out.txt", false, ""},
    {"output is a folder", "sample{ext} folder", false, ""},
    {"output names the input", "sample{ext} sample{ext}", false, ""},
    {"output names the input another way", "sample{ext} ./folder/../sample{ext}", false, ""},
    {"output is a hard link to the input", "sample{ext} hardlink{ext}", false, ""},
    {"output is a symbolic link to the input", "sample{ext} symlink{ext}", false, ""},
    {"input is a symbolic link to the output", "symlink{ext} sample{ext}", false, ""},
};

// text with each of "{tool}", "{ext}", "{noinput}", "{inputerror}" and "{outputerror}"
// as tool has it.
std::string fortool(std::string text, const toolsample &tool)
{
    const std::pair<std::string, std::string> words[] = {
        {"{tool}", tool.name},
        {"{ext}", tool.extension},
        {"{noinput}", tool.noinput},
        {"{inputerror}", tool.inputerror},
        {"{outputerror}", tool.outputerror},
    };
    for (const auto &word : words)
        for (std::size_t at; (at = text.find(word.first)) != std::string::npos;)
            text.replace(at, word.first.size(), word.second);
    return text;
}

TEST(dialogue, endswithoneerrorlinewhenafilecantbeopened)
{
    for (const toolsample &tool : tools)
        for (const openingcase &c : openingcases) {
            SCOPED_TRACE(std::string(tool.name) + ": " + c.name);
            const fs::path folder = freshfolder(tool);
            const std::string sample = "sample" + tool.extension;
            fs::create_hard_link(folder / sample, folder / ("hardlink" + tool.extension));
            fs::create_symlink(sample, folder / ("symlink" + tool.extension));
            const result got = run(tool, folder, fortool(c.answers, tool));
            const std::string lastline =
                c.inputfails ? tool.inputerror + textmode(fortool(c.named, tool) + " \n")
                             : lineof(tool.outputerror);
            EXPECT_EQ(bannerof(tool) + promptsof(tool) + lastline, got.output);
            EXPECT_EQ(0, got.status);
            EXPECT_EQ(tool.input, readfile(folder / sample)); // the input is never emptied
            EXPECT_FALSE(fs::exists(folder / "out.txt"));     // nor an output made
        }
}

TEST(dialogue, saysawritethatfails)
{
    if (programrun::windows || !fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    for (const toolsample &tool : tools) {
        SCOPED_TRACE(tool.name);
        const fs::path folder = freshfolder(tool);
        const result got = run(tool, folder, "sample" + tool.extension + " /dev/full");
        EXPECT_EQ(bannerof(tool) + promptsof(tool) + lineof(tool.writeerror), got.output);
        EXPECT_EQ(0, got.status);
    }
}

TEST(dialogue, saysawritefailurebeyondalimitonfilesize)
{
    if (programrun::windows)
        GTEST_SKIP() << "no limit on file size here";
    for (const toolsample &tool : tools) {
        SCOPED_TRACE(tool.name);
        const fs::path folder = freshfolder(tool);
        writefile(folder / ("large" + tool.extension), tool.large);
        const result got =
            run(tool, folder, "large" + tool.extension + " large.out\n", "ulimit -f 16 &&");
        EXPECT_EQ(tool.banner + "\n" + tool.inputprompt + " \n" + tool.outputprompt + " \n" +
                      tool.writeerror + "\n",
                  got.output);
        EXPECT_EQ(0, got.status);
    }
}

TEST(dialogue, saysareadthatfails)
{
    // Reading a process's own memory at offset 0 fails: nothing is mapped there.
    if (programrun::windows || !fs::exists("/proc/self/mem"))
        GTEST_SKIP() << "no /proc/self/mem here";
    for (const toolsample &tool : tools) {
        SCOPED_TRACE(tool.name);
        const fs::path folder = freshfolder(tool);
        const result got = run(tool, folder, "/proc/self/mem out.txt");
        EXPECT_EQ(bannerof(tool) + promptsof(tool) + lineof(tool.readerror), got.output);
        EXPECT_EQ(0, got.status);
        EXPECT_TRUE(fs::exists(folder / "out.txt"));
        EXPECT_EQ(tool.readfailed, readfile(folder / "out.txt"));
    }
}

TEST(dialogue, showseachpromptbeforewaiting)
{
    for (const toolsample &tool : tools) {
        SCOPED_TRACE(tool.name);
        const fs::path folder = freshfolder(tool);
        const std::string first = bannerof(tool) + textmode(tool.inputprompt + " \n");
        const std::string second = textmode(tool.outputprompt + " \n");
        const std::string last = lineof(tool.success);
        const std::vector<std::string> arrived = programrun::converse(
            tool.program, folder,
            {{first, "sample" + tool.extension + "\n"}, {second, "out.txt\n"}, {last, ""}});
        EXPECT_EQ((std::vector<std::string>{first, second, last}), arrived);
        EXPECT_EQ(tool.output, readfile(folder / "out.txt"));
    }
}

// The command line's own lines: the usage and the version, and a failure said in one
// line on standard error, the old output kept whole.
TEST(commandline, printsthehelpandtheversion)
{
    for (const toolsample &tool : tools) {
        SCOPED_TRACE(tool.name);
        const fs::path folder = freshfolder(tool);
        for (const std::vector<std::string> &arguments :
             {std::vector<std::string>{"--help"}, {"sample" + tool.extension, "-h", "-o", "old"}}) {
            const programrun::commandresult help =
                programrun::runcommand(tool.program, folder, arguments);
            EXPECT_EQ(0, help.output.find(std::string("Usage: ") + tool.name + " [OPTION]..."));
            EXPECT_NE(std::string::npos, help.output.find("--version"));
            EXPECT_EQ("", help.errors);
            EXPECT_EQ(0, help.status);
        }
        const programrun::commandresult version =
            programrun::runcommand(tool.program, folder, {"--version", "sample" + tool.extension});
        EXPECT_EQ(textmode(std::string(tool.name) + " 1.6.0\n"), version.output);
        EXPECT_EQ(0, version.status);
        EXPECT_EQ(tool.old, readfile(folder / "old"));
    }
}

struct commandlinecase {
    const char *name;
    std::vector<std::string> arguments; // as fortool writes them
    bool sampleinput;                   // the sample comes on standard input
    bool sampleoutput;                  // its output goes to standard output
    std::string errors;                 // standard error, before text mode, as fortool
    int status;
    bool replaced; // old holds the sample's output afterwards
};

const std::string tryhelp = "Try '{tool} --help'.\n";

const commandlinecase commandlinecases[] = {
    {"to standard output", {"sample{ext}"}, false, true, "", 0, false},
    {"-o FILE", {"sample{ext}", "-o", "old"}, false, false, "", 0, true},
    {"-oFILE before the input", {"-oold", "sample{ext}"}, false, false, "", 0, true},
    {"--output=FILE", {"--output=old", "sample{ext}"}, false, false, "", 0, true},
    {"--output FILE", {"sample{ext}", "--output", "old"}, false, false, "", 0, true},
    {"-o - is standard output", {"sample{ext}", "-o", "-"}, false, true, "", 0, false},
    {"- is standard input", {"-o", "old", "-"}, true, false, "", 0, true},
    {"- to -", {"-", "-o", "-"}, true, true, "", 0, false},
    {"-- before a name that starts with -", {"--", "-sample{ext}"}, false, true, "", 0, false},
    {"no input", {"-o", "old"}, false, false, "{tool}: {noinput}\n" + tryhelp, 2, false},
    {"an unknown option",
     {"--foo", "sample{ext}"},
     false,
     false,
     "{tool}: unknown option '--foo'\n" + tryhelp,
     2,
     false},
    {"an unknown option after the input",
     {"sample{ext}", "--foo"},
     false,
     false,
     "{tool}: unknown option '--foo'\n" + tryhelp,
     2,
     false},
    {"a name that starts with -",
     {"-sample{ext}"},
     false,
     false,
     "{tool}: unknown option '-s'\n" + tryhelp,
     2,
     false},
    {"-o without its value",
     {"sample{ext}", "-o"},
     false,
     false,
     "{tool}: option '-o' needs a value\n" + tryhelp,
     2,
     false},
    {"--output without its value",
     {"sample{ext}", "--output"},
     false,
     false,
     "{tool}: option '--output' needs a value\n" + tryhelp,
     2,
     false},
    {"a missing input",
     {"missing{ext}", "-o", "old"},
     false,
     false,
     "{tool}: missing{ext}: {inputerror}No such file or directory\n",
     1,
     false},
    {"an input that is a folder",
     {"folder"},
     false,
     false,
     "{tool}: folder: {inputerror}Is a directory\n",
     1,
     false},
    {"an output in a missing folder",
     {"sample{ext}", "-o", "nofolder/out"},
     false,
     false,
     "{tool}: nofolder/out: {outputerror}: No such file or directory\n",
     1,
     false},
    {"an output that is a folder",
     {"sample{ext}", "-o", "folder"},
     false,
     false,
     "{tool}: folder: {outputerror}: Is a directory\n",
     1,
     false},
    {"an output that is the input",
     {"sample{ext}", "-o", "./folder/../sample{ext}"},
     false,
     false,
     "{tool}: ./folder/../sample{ext}: {outputerror}: it is the input file\n",
     1,
     false},
};

TEST(commandline, runsasitsargumentsask)
{
    for (const toolsample &tool : tools)
        for (const commandlinecase &c : commandlinecases) {
            SCOPED_TRACE(std::string(tool.name) + ": " + c.name);
            const fs::path folder = freshfolder(tool);
            writefile(folder / ("-sample" + tool.extension), tool.input);
            std::vector<std::string> arguments(c.arguments.size());
            std::transform(c.arguments.begin(), c.arguments.end(), arguments.begin(),
                           [&](const std::string &argument) { return fortool(argument, tool); });
            const programrun::commandresult got = programrun::runcommand(
                tool.program, folder, arguments, c.sampleinput ? tool.input : "");
            EXPECT_EQ(c.sampleoutput ? tool.output : "", got.output);
            EXPECT_EQ(textmode(fortool(c.errors, tool)), got.errors);
            EXPECT_EQ(c.status, got.status);
            EXPECT_EQ(c.replaced ? tool.output : tool.old, readfile(folder / "old"));
            EXPECT_EQ(tool.input, readfile(folder / ("sample" + tool.extension)));
            EXPECT_FALSE(fs::exists(folder / "out"));
            EXPECT_EQ("", programrun::partialfiles(folder));
        }
}

struct writefailurecase {
    const char *name;
    std::vector<std::string> arguments; // as fortool writes them
    std::string limits;                 // shell commands before the run
    std::string pipe;                   // the command that reads the output, if any
    bool piped;                         // the output comes through the pipe
    std::string output;                 // the output's name in the line
};

const writefailurecase writefailurecases[] = {
    {"a limit on file size", {"large{ext}", "-o", "old"}, "ulimit -f 16 &&", "", false, "old"},
    {"a pipe whose reader has gone", {"large{ext}"}, "", "head -c ", true, "standard output"},
};

// Writes that a signal would end fail as writes: the line, exit status 1, the old
// file kept.
TEST(commandline, saysawritethatfails)
{
    if (programrun::windows)
        GTEST_SKIP() << "no limit on file size, no signal for a closed pipe here";
    for (const toolsample &tool : tools)
        for (const writefailurecase &c : writefailurecases) {
            SCOPED_TRACE(std::string(tool.name) + ": " + c.name);
            const fs::path folder = freshfolder(tool);
            writefile(folder / ("large" + tool.extension), tool.large);
            std::vector<std::string> arguments(c.arguments.size());
            std::transform(c.arguments.begin(), c.arguments.end(), arguments.begin(),
                           [&](const std::string &argument) { return fortool(argument, tool); });
            const std::string pipe =
                c.piped ? c.pipe + std::to_string(tool.largestart.size()) : c.pipe;
            const programrun::commandresult got =
                programrun::runcommand(tool.program, folder, arguments, "", c.limits, pipe);
            EXPECT_EQ(c.piped ? tool.largestart : "", got.output);
            EXPECT_EQ(std::string(tool.name) + ": " + c.output + ": " + tool.writeerror + ": " +
                          (c.piped ? "Broken pipe" : "File too large") + "\n",
                      got.errors);
            EXPECT_EQ(1, got.status);
            EXPECT_EQ(tool.old, readfile(folder / "old"));
            EXPECT_EQ("", programrun::partialfiles(folder));
        }
}

TEST(commandline, keepstheoldfilewhenareadfails)
{
    if (programrun::windows || !fs::exists("/proc/self/mem"))
        GTEST_SKIP() << "no /proc/self/mem here";
    for (const toolsample &tool : tools) {
        SCOPED_TRACE(tool.name);
        const fs::path folder = freshfolder(tool);
        const programrun::commandresult got =
            programrun::runcommand(tool.program, folder, {"/proc/self/mem", "-o", "old"});
        EXPECT_EQ(std::string(tool.name) + ": /proc/self/mem: " + tool.readerror + "\n",
                  got.errors);
        EXPECT_EQ(1, got.status);
        EXPECT_EQ(tool.old, readfile(folder / "old"));
        EXPECT_EQ("", programrun::partialfiles(folder));
    }
}

TEST(commandline, keepstheoldfilewhenasignalendstherun)
{
    if (programrun::windows)
        GTEST_SKIP() << "no signals here";
    // Every signal that ends a process by default and can be caught, and the status
    // that the shell then gives: 128 and its number on Linux.
    const std::pair<const char *, const char *> signals[] = {
        {"TERM", "143\n"}, {"HUP", "129\n"},  {"INT", "130\n"},  {"QUIT", "131\n"},
        {"USR1", "138\n"}, {"USR2", "140\n"}, {"ALRM", "142\n"}, {"VTALRM", "154\n"},
        {"PROF", "155\n"}, {"XCPU", "152\n"},
    };
    for (const toolsample &tool : tools)
        for (const auto &[signal, status] : signals) {
            SCOPED_TRACE(std::string(tool.name) + ": " + signal);
            const fs::path folder = freshfolder(tool);
            // The input is to come down a pipe that stays open and empty while the run
            // waits; job control keeps the run's INT and QUIT from being ignored.
            const std::string script =
                "set -m; cd " + programrun::quoted(folder.string()) + " && mkfifo ../pipe && { " +
                programrun::quoted(tool.program) + " - -o old < ../pipe & pid=$!; " +
                "exec 3> ../pipe; " +
                "for i in $(seq 100); do ls | grep -q partial && break; sleep 0.1; done; " +
                "ls > ../during; kill -" + signal + " $pid; wait $pid; echo $? > ../status; }";
            std::system(("bash -c " + programrun::quoted(script) + " 2> /dev/null").c_str());
            EXPECT_NE(std::string::npos,
                      readfile(folder.parent_path() / "during").find(".partial"));
            EXPECT_EQ(status, readfile(folder.parent_path() / "status"));
            EXPECT_EQ(tool.old, readfile(folder / "old"));
            EXPECT_EQ("", programrun::partialfiles(folder));
        }
}

// --help and --version whose text can't be written: the write error's line, exit 1.
TEST(commandline, saysthathelpcantbewritten)
{
    if (programrun::windows || !fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    for (const toolsample &tool : tools)
        for (const char *option : {"--help", "--version"})
            for (const auto &[to, reason] :
                 {std::pair<std::string, std::string>{">/dev/full", "No space left on device"},
                  {">&-", "Bad file descriptor"}}) {
                SCOPED_TRACE(std::string(tool.name) + " " + option + " " + to);
                const fs::path folder = freshfolder(tool);
                const std::string command = "cd " + programrun::quoted(folder.string()) + " && { " +
                                            programrun::quoted(tool.program) + " " + option + " " +
                                            to + " 2> ../errors; " + "echo $? > ../status; }";
                std::system(command.c_str());
                EXPECT_EQ(std::string(tool.name) + ": standard output: " + tool.writeerror + ": " +
                              reason + "\n",
                          readfile(folder.parent_path() / "errors"));
                EXPECT_EQ("1\n", readfile(folder.parent_path() / "status"));
            }
}

// A name that holds a control character, or bytes that are not UTF-8, shows escaped,
// each byte seen and none moving the cursor; other names as they stand.
TEST(commandline, showsanamewithcontrolcharactersescaped)
{
    // Windows takes no control character in a name.
    const std::string nosuchname =
        programrun::windows ? "Invalid argument" : "No such file or directory";
    for (const toolsample &tool : tools) {
        SCOPED_TRACE(tool.name);
        const fs::path folder = freshfolder(tool);
        const programrun::commandresult newline =
            programrun::runcommand(tool.program, folder, {"no\nsuch" + tool.extension});
        EXPECT_EQ(textmode(std::string(tool.name) + ": 'no'$'\\n''such" + tool.extension +
                           "': " + tool.inputerror + nosuchname + "\n"),
                  newline.errors);
        const programrun::commandresult escape =
            programrun::runcommand(tool.program, folder, {"\x1b[2J" + tool.extension});
        EXPECT_EQ(textmode(std::string(tool.name) + ": $'\\033''[2J" + tool.extension +
                           "': " + tool.inputerror + nosuchname + "\n"),
                  escape.errors);
        const programrun::commandresult output = programrun::runcommand(
            tool.program, folder, {"sample" + tool.extension, "-o", "nofolder/\a"});
        EXPECT_EQ(textmode(std::string(tool.name) + ": 'nofolder/'$'\\a': " + tool.outputerror +
                           ": No such file or directory\n"),
                  output.errors);
        const programrun::commandresult usage =
            programrun::runcommand(tool.program, folder, {"--\x7f"});
        EXPECT_EQ(textmode(std::string(tool.name) + ": unknown option '--'$'\\177'\nTry '" +
                           tool.name + " --help'.\n"),
                  usage.errors);
    }
}

TEST(dialogue, showsanamewithcontrolcharactersescaped)
{
    for (const toolsample &tool : tools) {
        SCOPED_TRACE(tool.name);
        const fs::path folder = freshfolder(tool);
        const result got = run(tool, folder, "\"no\x1b[1Asuch\" out.txt\n");
        EXPECT_EQ(bannerof(tool) + promptsof(tool) + tool.inputerror +
                      textmode("'no'$'\\033''[1Asuch' \n"),
                  got.output);
    }
}

// -o into a folder that takes no new file, the file itself writable: the line says
// that the folder refused, and the file is kept.
TEST(commandline, saysthatthefoldertakesnonewfile)
{
    if (programrun::windows || geteuid() != 0 || std::system("command -v setpriv >/dev/null") != 0)
        GTEST_SKIP() << "the test takes another user's rights with setpriv, as root";
    for (const toolsample &tool : tools) {
        SCOPED_TRACE(tool.name);
        const fs::path folder = freshfolder(tool);
        fs::create_directory(folder / "locked");
        writefile(folder / "locked" / "out", tool.old);
        fs::permissions(folder / "locked" / "out", fs::perms::all);
        fs::permissions(folder / "locked", fs::perms::owner_all | fs::perms::group_read |
                                               fs::perms::group_exec | fs::perms::others_read |
                                               fs::perms::others_exec);
        fs::permissions(folder / ("sample" + tool.extension), fs::perms::all);
        const std::string command = "cd " + programrun::quoted(folder.string()) +
                                    " && setpriv --reuid=65534 --regid=65534 --clear-groups " +
                                    programrun::quoted(tool.program) + " sample" + tool.extension +
                                    " -o locked/out 2> ../errors; echo $? > ../status";
        std::system(command.c_str());
        EXPECT_EQ(std::string(tool.name) + ": locked/out: " + tool.outputerror +
                      ": its folder takes no new file: Permission denied\n",
                  readfile(folder.parent_path() / "errors"));
        EXPECT_EQ("1\n", readfile(folder.parent_path() / "status"));
        EXPECT_EQ(tool.old, readfile(folder / "locked" / "out"));
    }
}

#ifdef WINDOWS_PROGRAMS
// Runs program in folder in a console window of its own (a terminal here, through
// script) with the arguments given, words as the shell splits them, pressing Enter
// every second for presses seconds; what the window showed.
std::string inwindow(const std::string &program, const fs::path &folder,
                     const std::string &arguments, int presses)
{
    const std::string run = programrun::quoted(programrun::launcher()) + " " +
                            programrun::quoted(program) + " " + arguments;
    const std::string command = "cd " + programrun::quoted(folder.string()) +
                                " && for i in $(seq " + std::to_string(presses) +
                                "); do sleep 1; printf '\\r'; done | " + "timeout 60 script -qec " +
                                programrun::quoted(run) + " /dev/null > ../output";
    EXPECT_EQ(0, std::system(command.c_str()));
    return readfile(folder.parent_path() / "output");
}

// Drops the file named input in folder onto program: runs it in a console window of
// its own with the file as its only argument; what the window showed.
std::string dropped(const std::string &program, const fs::path &folder, const std::string &input)
{
    return inwindow(program, folder, input, 30);
}

// A file dropped onto the program's icon starts it in a console window of its own,
// with the file as its only argument: its output is written beside it, and the window
// waits for Enter.
TEST(commandline, writesadroppedfilebesideit)
{
    // The name of the output beside the sample, for each tool.
    const std::string besides[] = {"sample.4bit.txt", "sample.h"};
    for (std::size_t i = 0; i < std::size(tools); ++i) {
        const toolsample &tool = tools[i];
        const std::string &beside = besides[i];
        SCOPED_TRACE(tool.name);
        const fs::path folder = freshfolder(tool);
        EXPECT_NE(std::string::npos,
                  dropped(tool.program, folder, "sample" + tool.extension).find("Wrote " + beside));
        EXPECT_EQ(tool.output, readfile(folder / beside));
        EXPECT_EQ(tool.old, readfile(folder / "old"));
    }
    // A PNG file dropped onto nibdump: logo.png gives logo.h.
    const fs::path folder = freshfolder(tools[1]);
    pngform form;
    form.depth = 1;
    form.palette = {0x000000, 0xffffff};
    writefile(folder / "logo.png", makepng(3, {indexrow("010", 1), indexrow("110", 1)}, form));
    EXPECT_NE(std::string::npos,
              dropped(tools[1].program, folder, "logo.png").find("Wrote logo.h"));
    EXPECT_EQ(textmode("#define WIDTH 3\n#define HEIGHT 2\nchar bitmap[] = {\n0xfe,0xfe,0xef,};\n"),
              readfile(folder / "logo.h"));
}

// What a window showed, less the escapes that move its cursor (over blanks too), the
// blanks and the CRs: its text.
std::string windowtext(const std::string &shown)
{
    std::string text;
    for (std::size_t at = 0; at < shown.size(); ++at) {
        if (shown[at] == '\x1b' && at + 1 < shown.size() && shown[at + 1] == '[') {
            at = shown.find_first_not_of("0123456789;?", at + 2);
            if (at == std::string::npos)
                break;
        } else if (shown[at] != '\r' && shown[at] != ' ') {
            text += shown[at];
        }
    }
    return text;
}

// In a console window of its own, a run with any option is the command line's, as from
// a terminal: its text on standard output, nothing beside the input, no wait for Enter.
TEST(commandline, runswithoptionsasthecommandline)
{
    const struct {
        std::size_t tool;
        const char *arguments;
        const char *shown; // in the window, less blanks
    } cases[] = {
        {0, "--c-source sample.txt", "{0x1B,0xE4,"},
        {1, "-n foo sample.bmp", "#defineFOO_WIDTH5"},
        {1, "--for=ssd1306 --preview=text sample.bmp", "bitmap:5x4,1bit,pages"},
    };
    const std::string besides[] = {"sample.4bit.txt", "sample.h"};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments);
        const toolsample &tool = tools[c.tool];
        const fs::path folder = freshfolder(tool);
        const std::string shown = windowtext(inwindow(tool.program, folder, c.arguments, 1));
        EXPECT_NE(std::string::npos, shown.find(c.shown)) << shown;
        EXPECT_EQ(std::string::npos, shown.find("Press Enter"));
        EXPECT_EQ(std::string::npos, shown.find("Wrote"));
        EXPECT_FALSE(fs::exists(folder / besides[c.tool]));
    }
}
#endif

TEST(commandline, opensnameswithlettersbeyondascii)
{
    for (const toolsample &tool : tools) {
        SCOPED_TRACE(tool.name);
        const fs::path folder = freshfolder(tool);
        const std::string input = programrun::storedname("caf", tool.extension); // UTF-8
        const std::string output = programrun::storedname("caf", ".out");
        writefile(folder / input, tool.input);
        const programrun::commandresult got =
            programrun::runcommand(tool.program, folder, {input, "-o", output});
        EXPECT_EQ("", got.errors);
        EXPECT_EQ(0, got.status);
        EXPECT_EQ(tool.output, readfile(folder / output));
        const programrun::commandresult missing =
            programrun::runcommand(tool.program, folder, {"x" + input});
        EXPECT_EQ(textmode(std::string(tool.name) + ": x" + input + ": " + tool.inputerror +
                           "No such file or directory\n"),
                  missing.errors);
    }
}

} // namespace
