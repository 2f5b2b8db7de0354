// Tests of the console layer: what a command line asks of a tool, and the name of an
// output written beside a dropped input.
#include "console/commandrun.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string besidebitmap(const std::string &input)
{
    return withextension(input, ".h");
}

outcome noconversion(std::FILE *, std::FILE *)
{
    return {};
}

const tooldescription tool = {
    "tool", "", "", "", "",      "no bitmap given", "help\n",     "w",
    "",     "", "", "", nullptr, besidebitmap,      noconversion,
};

struct settingscase {
    const char *name;
    std::vector<std::string> arguments;
    bool ownwindow;
    std::string input;
    std::string output;
    bool besideinput;
    std::string error;
};

const settingscase settingscases[] = {
    {"an input alone", {"art/heart.bmp"}, false, "art/heart.bmp", "-", false, ""},
    {"an output named",
     {"heart.bmp", "-o", "out/heart.h"},
     false,
     "heart.bmp",
     "out/heart.h",
     false,
     ""},
    {"the last output counts",
     {"-o", "a.h", "heart.bmp", "-o", "b.h"},
     false,
     "heart.bmp",
     "b.h",
     false,
     ""},
    {"standard input and output", {"-", "-o", "-"}, false, "-", "-", false, ""},
    {"a dropped file",
     {"C:\\art\\heart.bmp"},
     true,
     "C:\\art\\heart.bmp",
     "C:\\art\\heart.h",
     true,
     ""},
    {"an own window with an output named",
     {"heart.bmp", "-o", "x.h"},
     true,
     "heart.bmp",
     "x.h",
     false,
     ""},
    {"an own window reading standard input", {"-"}, true, "-", "-", false, ""},
    {"no input", {"-o", "x.h"}, false, "", "x.h", false, "no bitmap given"},
    {"two inputs", {"a.bmp", "b.bmp"}, true, "", "-", false, "extra operand 'b.bmp'"},
    {"an unknown option", {"--bits=4", "a.bmp"}, false, "", "-", false, "unknown option '--bits'"},
    {"an output without a value",
     {"a.bmp", "-o"},
     false,
     "",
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
        EXPECT_EQ(c.input, settings.input);
        EXPECT_EQ(c.output, settings.output);
        EXPECT_EQ(c.besideinput, settings.besideinput);
        EXPECT_EQ(c.error, settings.error);
    }
}

TEST(settingsfor, helpandversionneednoinput)
{
    EXPECT_TRUE(settingsfor(tool, {"--help"}, false).help);
    EXPECT_TRUE(settingsfor(tool, {"-h", "a.bmp", "b.bmp"}, false).help);
    EXPECT_EQ("", settingsfor(tool, {"-h", "a.bmp", "b.bmp"}, false).error);
    EXPECT_TRUE(settingsfor(tool, {"--version"}, true).version);
    EXPECT_EQ("", settingsfor(tool, {"--version"}, true).error);
    EXPECT_EQ("unknown option '--foo'", settingsfor(tool, {"--foo", "--help"}, false).error);
}

struct namecase {
    std::string input;
    std::string header;  // withextension(input, ".h")
    std::string widened; // beforeextension(input, ".4bit")
};

const namecase namecases[] = {
    {"heart.bmp", "heart.h", "heart.4bit.bmp"},
    {"logo.txt", "logo.h", "logo.4bit.txt"},
    {"art/heart.BMP", "art/heart.h", "art/heart.4bit.BMP"},
    {"my.art/heart", "my.art/heart.h", "my.art/heart.4bit"},
    {"heart", "heart.h", "heart.4bit"},
    {"heart.x.bmp", "heart.x.h", "heart.x.4bit.bmp"},
    {".hidden", ".hidden.h", ".hidden.4bit"},
    {"art/.hidden", "art/.hidden.h", "art/.hidden.4bit"},
#ifdef _WIN32
    {"C:\\my.art\\heart", "C:\\my.art\\heart.h", "C:\\my.art\\heart.4bit"},
    {"C:heart.bmp", "C:heart.h", "C:heart.4bit.bmp"},
#endif
};

TEST(besideinput, namesanoutputafteritsinput)
{
    for (const namecase &c : namecases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(c.header, withextension(c.input, ".h"));
        EXPECT_EQ(c.widened, beforeextension(c.input, ".4bit"));
    }
}

} // namespace
