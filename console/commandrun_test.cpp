// Tests of the console layer: what a command line asks of a tool, and the name of an
// output written beside a dropped input.
#include "console/commandrun.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Reached through the tool's besideinput pointer, which settingsfor calls only for a dropped file.
std::string besidebitmap(const std::string &input)
{
    return withextension(input, ".h");
}

// Fills the tool's convert pointer. The tests here call settingsfor alone, which does not run a
// conversion.
outcome noconversion(const toolrequest &, std::FILE *, std::FILE *)
{
    return {};
}

// A tool with no options of its own, which takes one input.
tooldescription describetool()
{
    // noinput is the error expected when no operand is given, so the "no input" case below must
    // repeat its words.
    tooldescription described;
    described.name = "tool";
    described.noinput = "no bitmap given";
    described.usage = "usage\n";
    described.besideinput = besidebitmap;
    described.convert = noconversion;
    return described;
}

const tooldescription tool = describetool();

// A tool with options of its own, which takes several inputs and refuses a name "x".
std::string refusex(toolrequest &request)
{
    // The parser stores options by long name, so "-nx", "-n x" and "--name=x" all arrive as this
    // pair.
    const std::pair<std::string, std::string> x = {"name", "x"};
    // Looks through the whole list, so an "x" is refused even if a later name follows it.
    const bool refused =
        std::find(request.options.begin(), request.options.end(), x) != request.options.end();
    return refused ? "invalid name 'x'" : "";
}

// The tool keeps a pointer to this array, so the array must last as long as the tool does.
const optiondefinition severaloptions[] = {{'n', "name", true}, {0, "pages", false}};

tooldescription describeseveraltool()
{
    tooldescription several = describetool();
    several.options = severaloptions;
    // Must match the length of severaloptions: settingsfor copies that many entries from the
    // pointer.
    several.optioncount = 2;
    several.severalinputs = true;
    several.settle = refusex;
    return several;
}

const tooldescription severaltool = describeseveraltool();

// One command line for the tool with a single input, and the settings expected from it.
struct settingscase {
    const char *name;
    std::vector<std::string> arguments;
    bool ownwindow;
    std::vector<std::string> inputs;
    std::string output;
    bool besideinput;
    std::string error;
};

// A dropped file needs its own window and exactly one argument that is itself the input: "--"
// "heart.bmp" has two arguments, and "-" is ruled out by name, so both keep "-" as output. The
// options are read before the operands are judged, so "no input" still has "x.h". Inputs are
// copied only once their number is accepted, so two inputs leave the list empty; a parse error
// returns earlier still, which is why "a.bmp" "-o" has none either.
const settingscase settingscases[] = {
    {"an input alone", {"art/heart.bmp"}, false, {"art/heart.bmp"}, "-", false, ""},
    {"an output named",
     {"heart.bmp", "-o", "out/heart.h"},
     false,
     {"heart.bmp"},
     "out/heart.h",
     false,
     ""},
    {"the last output counts",
     {"-o", "a.h", "heart.bmp", "-o", "b.h"},
     false,
     {"heart.bmp"},
     "b.h",
     false,
     ""},
    {"standard input and output", {"-", "-o", "-"}, false, {"-"}, "-", false, ""},
    {"a dropped file",
     {"C:\\art\\heart.bmp"},
     true,
     {"C:\\art\\heart.bmp"},
     "C:\\art\\heart.h",
     true,
     ""},
    {"an own window with an output named",
     {"heart.bmp", "-o", "x.h"},
     true,
     {"heart.bmp"},
     "x.h",
     false,
     ""},
    {"an own window reading standard input", {"-"}, true, {"-"}, "-", false, ""},
    {"an own window with the options' end",
     {"--", "heart.bmp"},
     true,
     {"heart.bmp"},
     "-",
     false,
     ""},
    {"no input", {"-o", "x.h"}, false, {}, "x.h", false, "no bitmap given"},
    {"two inputs", {"a.bmp", "b.bmp"}, true, {}, "-", false, "extra operand 'b.bmp'"},
    {"an unknown option", {"--bits=4", "a.bmp"}, false, {}, "-", false, "unknown option '--bits'"},
    {"an output without a value",
     {"a.bmp", "-o"},
     false,
     {},
     "-",
     false,
     "option '-o' needs a value"},
};

TEST(settingsfor, readsthecommandline)
{
    for (const settingscase &c : settingscases) {
        SCOPED_TRACE(c.name);
        const runsettings settings = settingsfor(tool, c.arguments, c.ownwindow);
        EXPECT_FALSE(settings.help);
        EXPECT_FALSE(settings.version);
        EXPECT_EQ(c.inputs, settings.request.inputs);
        // This tool has no options of its own, and "-o" goes into output, so none may be passed on
        // in the request.
        EXPECT_TRUE(settings.request.options.empty());
        EXPECT_EQ(c.output, settings.output);
        EXPECT_EQ(c.besideinput, settings.besideinput);
        EXPECT_EQ(c.error, settings.error);
    }
}

// As settingscase, with the options passed on to the tool added. There is no besideinput field,
// since the test expects false throughout.
struct toolcase {
    const char *name;
    std::vector<std::string> arguments;
    bool ownwindow;
    std::vector<std::string> inputs;
    std::vector<std::pair<std::string, std::string>> options;
    std::string output;
    std::string error;
};

// The refused name still shows its input, because settle runs after the inputs are set. None of
// the runs with an own window count as a dropped file, as each has more than one argument.
// "--pages" comes first in its case and stays first in the request, and both names are kept, the
// later one after the earlier.
const toolcase toolcases[] = {
    {"several inputs", {"a.bmp", "b.bmp", "-o", "x.h"}, false, {"a.bmp", "b.bmp"}, {}, "x.h", ""},
    {"the tool's own options in their order",
     {"--pages", "-n", "heart", "a.bmp", "--name=b"},
     false,
     {"a.bmp"},
     {{"pages", ""}, {"name", "heart"}, {"name", "b"}},
     "-",
     ""},
    {"a request that the tool refuses",
     {"-nx", "a.bmp"},
     false,
     {"a.bmp"},
     {{"name", "x"}},
     "-",
     "invalid name 'x'"},
    {"several inputs dropped stay on standard output",
     {"a.bmp", "b.bmp"},
     true,
     {"a.bmp", "b.bmp"},
     {},
     "-",
     ""},
    {"an own window with an option of the tool",
     {"--pages", "a.bmp"},
     true,
     {"a.bmp"},
     {{"pages", ""}},
     "-",
     ""},
    {"an own window with a name",
     {"-n", "heart", "a.bmp"},
     true,
     {"a.bmp"},
     {{"name", "heart"}},
     "-",
     ""},
    {"an option of the tool unknown to another",
     {"--page", "a.bmp"},
     false,
     {},
     {},
     "-",
     "unknown option '--page'"},
};

TEST(settingsfor, givesthetoolitsownoptionsandinputs)
{
    for (const toolcase &c : toolcases) {
        SCOPED_TRACE(c.name);
        const runsettings settings = settingsfor(severaltool, c.arguments, c.ownwindow);
        EXPECT_EQ(c.error, settings.error);
        // Where an error is expected and no options are, only the error is compared. The refused
        // name lists its option, so it goes on to the checks below.
        if (!c.error.empty() && c.options.empty())
            continue;
        EXPECT_EQ(c.inputs, settings.request.inputs);
        EXPECT_EQ(c.options, settings.request.options);
        EXPECT_EQ(c.output, settings.output);
        EXPECT_FALSE(settings.besideinput);
    }
}

// Help and version return before the operands are counted, so neither a missing input nor a second
// one is an error.
TEST(settingsfor, helpandversionneednoinput)
{
    EXPECT_TRUE(settingsfor(tool, {"--help"}, false).help);
    // Two operands would be an error for this tool without "-h".
    EXPECT_TRUE(settingsfor(tool, {"-h", "a.bmp", "b.bmp"}, false).help);
    EXPECT_EQ("", settingsfor(tool, {"-h", "a.bmp", "b.bmp"}, false).error);
    EXPECT_TRUE(settingsfor(tool, {"--version"}, true).version);
    EXPECT_EQ("", settingsfor(tool, {"--version"}, true).error);
    // A parse error wins over help: parsing ends at "--foo", so the "--help" after it is not read.
    EXPECT_EQ("unknown option '--foo'", settingsfor(tool, {"--foo", "--help"}, false).error);
}

} // namespace
