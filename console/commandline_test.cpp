// Tests of the console layer: command lines taken apart.
#include "console/commandline.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using optionlist = std::vector<std::pair<std::string, std::string>>;

// The fields go by position: short letter, long name, takes a value, may have a value, value's
// name, help, alias. "colour" spells out the ones between only to reach its alias.
const std::vector<optiondefinition> known = {
    {'o', "output", true},       {'h', "help", false},
    {'v', "verbose", false},     {0, "version", false},
    {0, "preview", false, true}, {0, "colour", true, false, "FORMAT", "", "color"},
};

// One command line and the whole result expected of it. The options are expected under their long
// names, whichever form was typed, and a flag with an empty value.
struct linecase {
    const char *name;
    std::vector<std::string> arguments;
    optionlist options;
    std::vector<std::string> operands;
    std::string error;
};

// Where an error is expected, the lists hold what was read before it: "-hx" keeps help because 'h'
// is stored before 'x' fails, and "--foo" "--bar" names only the first, since parsing ends there.
// "--output=" gives an empty value and no error, because the "=" is there; "--output" at the end
// of the line has neither "=" nor a next argument, so it is one.
const linecase linecases[] = {
    {"an operand", {"heart.bmp"}, {}, {"heart.bmp"}, ""},
    {"- is an operand", {"-"}, {}, {"-"}, ""},
    {"-o FILE", {"-o", "out.h", "a.bmp"}, {{"output", "out.h"}}, {"a.bmp"}, ""},
    {"-oFILE", {"-oout.h", "a.bmp"}, {{"output", "out.h"}}, {"a.bmp"}, ""},
    {"--output FILE", {"a.bmp", "--output", "out.h"}, {{"output", "out.h"}}, {"a.bmp"}, ""},
    {"--output=FILE", {"--output=out.h", "a.bmp"}, {{"output", "out.h"}}, {"a.bmp"}, ""},
    {"--output=", {"--output=", "a.bmp"}, {{"output", ""}}, {"a.bmp"}, ""},
    {"-o -", {"-o", "-", "-"}, {{"output", "-"}}, {"-"}, ""},
    {"a value that starts with -", {"-o", "-x.h", "a"}, {{"output", "-x.h"}}, {"a"}, ""},
    {"flags", {"--help", "-h", "--version"}, {{"help", ""}, {"help", ""}, {"version", ""}}, {}, ""},
    {"flags together", {"-hv"}, {{"help", ""}, {"verbose", ""}}, {}, ""},
    {"a flag then a value", {"-vofile"}, {{"verbose", ""}, {"output", "file"}}, {}, ""},
    {"-- ends the options", {"--", "-x.bmp", "--help"}, {}, {"-x.bmp", "--help"}, ""},
    {"options after operands", {"a", "-h", "b"}, {{"help", ""}}, {"a", "b"}, ""},
    {"no arguments", {}, {}, {}, ""},
    {"an unknown long option", {"a", "--foo", "--bar"}, {}, {"a"}, "unknown option '--foo'"},
    {"an unknown long option with a value", {"--foo=1"}, {}, {}, "unknown option '--foo'"},
    {"a prefix is not the option", {"--out=a"}, {}, {}, "unknown option '--out'"},
    {"an unknown short option", {"-x"}, {}, {}, "unknown option '-x'"},
    {"an unknown flag among known ones", {"-hx"}, {{"help", ""}}, {}, "unknown option '-x'"},
    {"-o without its value", {"a", "-o"}, {}, {"a"}, "option '-o' needs a value"},
    {"--output without its value", {"a", "--output"}, {}, {"a"}, "option '--output' needs a value"},
    {"a flag given a value", {"--help=yes"}, {}, {}, "option '--help' takes no value"},
    {"a value that may be left out, alone", {"--preview", "a"}, {{"preview", ""}}, {"a"}, ""},
    {"a value that may be left out, given", {"--preview=text"}, {{"preview", "text"}}, {}, ""},
    {"a value that may be left out is never the next argument",
     {"--preview", "text"},
     {{"preview", ""}},
     {"text"},
     ""},
    {"an alias, given as its long name",
     {"--color=rgb565", "--color", "bgr555", "--colour", "rgb332"},
     {{"colour", "rgb565"}, {"colour", "bgr555"}, {"colour", "rgb332"}},
     {},
     ""},
    {"an alias's errors name it as given", {"--color"}, {}, {}, "option '--color' needs a value"},
};

// Runs the table through the parser with the one set of known options; a new case needs only a new
// row, unless it needs another kind of option.
TEST(parsecommandline, takesapartoptionsandoperands)
{
    // The trace adds the case's name to a failure's message, as the checks' own lines are the same
    // for every case.
    for (const linecase &c : linecases) {
        SCOPED_TRACE(c.name);
        const commandline line = parsecommandline(c.arguments, known);
        // Vectors compare element by element, so the order and the repeats of the options count
        // too.
        EXPECT_EQ(c.options, line.options);
        EXPECT_EQ(c.operands, line.operands);
        EXPECT_EQ(c.error, line.error);
    }
}

} // namespace

namespace {

// One option and the exact text expected for it, spaces and last line break included.
struct helpcase {
    const char *name;
    optiondefinition option;
    std::string lines;
};

// The widths are what matter here. "  -o, --output=FILE" and "      --row-aligned" are 19 wide and
// keep their help beside them; "      --palette-firs" is 20 and "      --preview[=text]" 22, so
// their help starts on the next line, after 21 spaces. In the last case madehelp is set, so its
// text is shown and "unused" must not appear.
const helpcase helpcases[] = {
    {"short and long, a value",
     {'o', "output", true, false, "FILE", "write\nto FILE"},
     "  -o, --output=FILE  write\n                     to FILE\n"},
    {"long alone",
     {0, "grey", false, false, "", "grey levels"},
     "      --grey         grey levels\n"},
    {"a column of 19 fits",
     {0, "row-aligned", false, false, "", "rows"},
     "      --row-aligned  rows\n"},
    {"a column of 20 takes a line",
     {0, "palette-firs", false, false, "", "first"},
     "      --palette-firs\n                     first\n"},
    {"a value that may be left out",
     {0, "preview", false, true, "text", "draw"},
     "      --preview[=text]\n                     draw\n"},
    {"help made as it is shown",
     {0, "palette", true, false, "FORMAT", "unused", nullptr,
      [] { return std::string("made from\na table"); }},
     "      --palette=FORMAT\n                     made from\n                     a table\n"},
};

// Compares whole strings, so a change to the help column in helplines means new spacing in every
// expected text above.
TEST(helplines, setseachoptionbesideitshelp)
{
    for (const helpcase &c : helpcases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.lines, helplines(c.option));
    }
}

} // namespace
