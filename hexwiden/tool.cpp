// hexwiden as both its dialogue and its command line run it: the conversion of open
// files, and its texts and description for both.
#include "tool.h"
#include "arrayfile.h"
#include "console/filenames.h"
#include "console/quoting.h"
#include "csource.h"
#include "ctext.h"
#include "textio.h"

#include <algorithm>
#include <any>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string besideinput(const std::string &input)
{
    return beforeextension(input, ".4bit");
}

const optiondefinition options[] = {
    {0, "c-source", false, false, "",
     "read INPUT as a C or C++ source file: widen the arrays of\n"
     "bytes (char, uint8_t...), their numbers as C writes them,\n"
     "and copy everything else as it stands"},
    {0, "array", true, false, "NAME",
     "with --c-source, widen the array NAME, whatever its type,\n"
     "and no array that is not named (may be given again)"},
};

// The reading that a request asks for: the array file's own, or a C source file's,
// with the arrays named to widen.
struct reading {
    bool csource = false;
    std::vector<std::string> arrays;
};

// A C identifier: no digit first, and no character that can't stand in one.
bool isarrayname(const std::string &name)
{
    return !name.empty() && !(name[0] >= '0' && name[0] <= '9') &&
           std::all_of(name.begin(), name.end(), [](char c) { return isidentifier(c); });
}

// The reading that request's options ask for, parsed once into its settings; the
// usage error, or empty.
std::string settle(toolrequest &request)
{
    reading asked;
    bool namemissing = false; // an --array whose value is the next option
    for (const auto &option : request.options) {
        if (option.first == "c-source") {
            asked.csource = true;
        } else if (option.first == "array") {
            const std::string &name = option.second;
            namemissing = namemissing || (!name.empty() && name[0] == '-');
            // A name given twice is one name, as lists made by build tools repeat them.
            if (std::find(asked.arrays.begin(), asked.arrays.end(), name) == asked.arrays.end())
                asked.arrays.push_back(name);
        }
    }
    request.settings = asked;
    if (namemissing)
        return "option '--array' needs a name";
    if (!asked.csource && !asked.arrays.empty())
        return "--array names the arrays of a C source file: give --c-source too";
    const auto invalid = std::find_if_not(asked.arrays.begin(), asked.arrays.end(), isarrayname);
    if (invalid != asked.arrays.end())
        return "invalid array name " + quoted(*invalid) + ": a name is a C identifier";
    return "";
}

} // namespace

outcome widenfile(const toolrequest &request, std::FILE *input, std::FILE *output)
{
    const auto &asked = std::any_cast<const reading &>(request.settings);
    textreader in(input);
    textwriter out(output);
    csourceend end;
    if (asked.csource)
        end = convertcsource(in, out, asked.arrays);
    else
        convertarrayfile(in, out);
    if (!end.widened && !in.readfailed()) // nothing more is written
        return {ending::refused, end.refusal, 0, 0, end.line};
    const bool flushed = out.flush(); // what was widened is written, whatever the input did
    if (in.readfailed())
        return {ending::readfailed, "", 0};
    if (!flushed)
        return {ending::writefailed, "", out.error()};
    return {};
}

namespace {

// What --help prints before the options, and after them.
const char *const usage =
    "Usage: hexwiden [OPTION]... INPUT\n"
    "Widens every array of 2-bit pixels in INPUT, hex numbers between braces, into an\n"
    "array of 4-bit pixels. INPUT - is standard input. With no arguments at all, asks\n"
    "for the input and output files instead.\n";
const char *const examples =
    "Example: hexwiden sprites.txt -o sprites-wide.txt\n"
    "         hexwiden --c-source --array=font font.c -o font-wide.c\n"
    "The manual page (man hexwiden) lists every message and exit status.\n";

// The dialogue's texts are kept byte for byte as the tool has always printed them,
// misspellings included: scripts and users' habits rely on them.
tooldescription describehexwiden()
{
    tooldescription tool;
    tool.name = "hexwiden";
    tool.dialogue = {"This file convert a 2-bit arrary file into 4-bit array file ",
                     "Pls enter input file name to read:", "Pls enter output file name to write:",
                     "Converted success!! "};
    tool.failures = {"Error opening input file for reading",
                     "Error opening output file for writing", "Error reading input file",
                     "Error writing output file"};
    tool.noinput = "no input file given";
    tool.usage = usage;
    tool.examples = examples;
    tool.outputmode = "wb";
    tool.emptyoutput = nullptr; // a failed read keeps what was widened before it
    tool.besideinput = besideinput;
    tool.options = options;
    tool.optioncount = std::size(options);
    tool.severalinputs = false;
    tool.settle = settle;
    tool.convert = widenfile;
    return tool;
}

} // namespace

const tooldescription hexwidentool = describehexwiden();
