// nibdump as both its dialogue and its command line run it: the conversion of open
// files, and its texts and description for both.
#include "tool.h"
#include "console/blockwriter.h"
#include "console/commandrun.h"
#include "files.h"
#include "reader.h"
#include "source.h"
#include "writer.h"

namespace {

std::string besideinput(const std::string &input)
{
    return withextension(input, ".h");
}

} // namespace

outcome dumpbitmap(std::FILE *binary, std::FILE *text)
{
    picture bitmap;
    bytesource source(binary);
    const std::string refusal = readbitmap(source, knownsize(binary), bitmap);
    if (!refusal.empty())
        return {ending::refused, refusal, 0};
    blockwriter writer(text, textblocksize);
    if (!writepicture(writer, bitmap.size, *bitmap.rows))
        return {ending::readfailed, "", 0}; // the bitmap failed, or changed, under the reading
    if (!writer.flush())
        return {ending::writefailed, "", writer.error()};
    return {};
}

const tooldescription nibdumptool = {
    "nibdump",
    "This file convert a 4-bit BMP into 2-bit DC.b file ",
    "Pls enter binary file name to read:",
    "Pls enter text file name to write:",
    "Convertion Completed",
    "no bitmap given",
    "Usage: nibdump [OPTION]... BITMAP\n"
    "Writes the pixels of a palette bitmap (BMP) as C source text: #define WIDTH,\n"
    "#define HEIGHT and a char bitmap[] initialiser of 4-bit pixels. BITMAP - is\n"
    "standard input. With no arguments at all, asks for the bitmap and the text file\n"
    "instead.\n"
    "\n"
    "  -o, --output=FILE  write the text to FILE, replaced whole once it is all written\n"
    "                     (standard output if none is given, or for -)\n"
    "  -h, --help         print this help and end\n"
    "      --version      print the version and end\n"
    "\n"
    "Example: nibdump heart.bmp -o heart.h\n"
    "The manual page (man nibdump) lists every message and exit status.\n",
    "w",
    "Error opening binaryfile file for reading",
    "Error opening text file for writing",
    readerror,
    "Error writing text file",
    emptytext,
    besideinput,
    dumpbitmap,
};
