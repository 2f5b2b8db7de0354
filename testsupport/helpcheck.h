// Tests of both tools: what a tool's --help text must hold, whatever its words.
#ifndef TESTSUPPORT_HELPCHECK_H
#define TESTSUPPORT_HELPCHECK_H

#include "console/tooldescription.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

// Expects tool's help to start with its usage line, to name every option of the tool's
// table and those that every tool takes (with its short form, if it has one), and to
// hold only lines of at most 80 columns, each ended.
inline void expecthelpdescribes(const tooldescription &tool)
{
    const std::string help = helptext(tool);
    EXPECT_EQ(0U, help.find(std::string("Usage: ") + tool.name + " [OPTION]..."));
    ASSERT_FALSE(help.empty());
    EXPECT_EQ('\n', help.back());
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 80U) << line;
    const optiondefinition common[] = {
        {'o', "output", true}, {'h', "help", false}, {0, "version", false}};
    auto expectoption = [&](const optiondefinition &option) {
        const std::string longform =
            std::string("--") + option.longname + (option.takesvalue ? "=" : "");
        EXPECT_NE(std::string::npos, help.find(longform)) << longform;
        if (option.shortname != 0) {
            const std::string shortform = std::string("-") + option.shortname + ", " + longform;
            EXPECT_NE(std::string::npos, help.find(shortform)) << shortform;
        }
    };
    for (const optiondefinition &option : common)
        expectoption(option);
    for (std::size_t i = 0; i < tool.optioncount; ++i)
        expectoption(tool.options[i]);
}

#endif
