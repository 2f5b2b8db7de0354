// hexwiden as both its dialogue and its command line run it: the conversion of open
// files, and its texts and description for both.
#include "tool.h"
#include "console/filenames.h"
#include "pass.h"
#include "textio.h"

namespace {

std::string besideinput(const std::string &input)
{
    return beforeextension(input, ".4bit");
}

} // namespace

outcome widenfile(const toolrequest & /*request*/, std::FILE *input, std::FILE *output)
{
    textreader in(input);
    textwriter out(output);
    convertpass(in, out);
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
    "  -h, --help         print this help and end\n"
    "      --version      print the version and end\n"
    "\n"
    "Example: hexwiden sprites.txt -o sprites-wide.txt\n"
    "The manual page (man hexwiden) lists every message and exit status.\n",
    "wb",
    "Error opening input file for reading",
    "Error opening output file for writing",
    "Error reading input file",
    "Error writing output file",
    nullptr, // a failed read keeps what was widened before it
    besideinput,
    nullptr, // no options of its own
    0,
    false,
    nullptr,
    widenfile,
};
