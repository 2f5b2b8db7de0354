// hexwiden as both its dialogue and its command line run it: the conversion of open
// files, and its texts and description for both.
#include "tool.h"
#include "console/filenames.h"
#include "csource.h"
#include "ctext.h"
#include "pass.h"
#include "textio.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string besideinput(const std::string &input)
{
    return beforeextension(input, ".4bit");
}

const optiondefinition options[] = {
    {0, "c-source", false},
    {0, "array", true},
};

// The reading that a request asks for: the array file's own, or a C source file's,
// with the arrays named to widen.
struct reading {
    bool csource = false;
    std::vector<std::string> arrays;
};

reading readingof(const toolrequest &request)
{
    reading asked;
    for (const auto &option : request.options) {
        if (option.first == "c-source")
            asked.csource = true;
        else if (option.first == "array")
            asked.arrays.push_back(option.second);
    }
    return asked;
}

// A C identifier: no digit first, and no character that can't stand in one.
bool isarrayname(const std::string &name)
{
    return !name.empty() && !(name[0] >= '0' && name[0] <= '9') &&
           std::all_of(name.begin(), name.end(), [](char c) { return isidentifier(c); });
}

std::string widenerror(const toolrequest &request)
{
    const reading asked = readingof(request);
    if (!asked.csource && !asked.arrays.empty())
        return "--array names the arrays of a C source file: give --c-source too";
    const auto invalid = std::find_if_not(asked.arrays.begin(), asked.arrays.end(), isarrayname);
    if (invalid != asked.arrays.end())
        return "invalid array name '" + *invalid + "': a name is a C identifier";
    return "";
}

} // namespace

outcome widenfile(const toolrequest &request, std::FILE *input, std::FILE *output)
{
    const reading asked = readingof(request);
    textreader in(input);
    textwriter out(output);
    csourceend end;
    if (asked.csource)
        end = convertcsource(in, out, asked.arrays);
    else
        convertpass(in, out);
    if (!end.widened && !in.readfailed()) // nothing more is written
        return {ending::refused, end.refusal, 0, 0, end.line};
    const bool flushed = out.flush(); // what was widened is written, whatever the input did
    if (in.readfailed())
        return {ending::readfailed, "", 0};
    if (!flushed)
        return {ending::writefailed, "", out.error()};
    return {};
}

const tooldescription hexwidentool = {
    "hexwiden",
    "This file convert a 2-bit arrary file into 4-bit array file ",
    "Pls enter input file name to read:",
    "Pls enter output file name to write:",
    "Converted success!! ",
    "no input file given",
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
    "The manual page (man hexwiden) lists every message and exit status.\n",
    "wb",
    "Error opening input file for reading",
    "Error opening output file for writing",
    "Error reading input file",
    "Error writing output file",
    nullptr, // a failed read keeps what was widened before it
    besideinput,
    options,
    std::size(options),
    false, // one input
    widenerror,
    widenfile,
};
