// nibdump as both its dialogue and its command line know it: its options, texts and
// description; the run itself is dumping's.
#include "tool.h"
#include "console/filenames.h"
#include "console/files.h"
#include "console/wrapping.h"
#include "dumping.h"
#include "nibdump/input/refusals.h"
#include "nibdump/stage/formats.h"
#include "options.h"
#include "optiontable.h"

#include <iterator>
#include <string>
#include <utility>

namespace {

std::string besideinput(const std::string &input)
{
    return withextension(input, ".h");
}

// Parses request's options once into its settings; the usage error, or empty.
std::string settle(toolrequest &request)
{
    dumpsettings settings;
    std::string error = dumpsettingsfor(request, settings);
    request.settings = std::move(settings);
    return error;
}

} // namespace

namespace {

// What --help prints before the options (optiontable.h), the formats read named from
// their table, and after them.
std::string usage()
{
    return "Usage: nibdump [OPTION]... BITMAP...\n" +
           wrapwords("Writes the pixels of pictures (" + formatnames() +
                         ") as C source text: #define WIDTH, #define HEIGHT and a char "
                         "bitmap[] initialiser of 4-bit pixels, or of the form a display "
                         "takes: palette indices, the grey level of each colour, or each "
                         "pixel's own colour. A picture of true colour gets a palette of its "
                         "colours in the order they first appear.",
                     80) +
           "\n"
           "BITMAP - is standard input. Several pictures give one text, each named after\n"
           "its file.\n"
           "With no arguments at all, asks for the bitmap and the text file instead.\n";
}
const char *const examples =
    "Example: nibdump heart.bmp -o heart.h\n"
    "         nibdump -t \"static const unsigned char\" hero.bmp coin.bmp -o sprites.h\n"
    "         nibdump --bits=1 --pages --no-invert logo.bmp -o logo.h\n"
    "         nibdump --for=xbm logo.bmp -o logo.h\n"
    "         nibdump --for=ssd1306 --dither photo.png -o photo.h\n"
    "         nibdump --for=ssd1306 --preview logo.png\n"
    "         nibdump --for=tft-espi photo.jpg -o photo.h\n"
    "         nibdump --for=lvgl9-rgb565a8 -n logo logo.png -o logo.h\n"
    "The manual page (man nibdump) lists every message and exit status.\n";

// The dialogue's texts are kept byte for byte as the tool has always printed them,
// misspellings included: scripts and users' habits rely on them.
tooldescription describenibdump()
{
    tooldescription tool;
    tool.name = "nibdump";
    tool.dialogue = {"This file convert a 4-bit BMP into 2-bit DC.b file ",
                     "Pls enter binary file name to read:", "Pls enter text file name to write:",
                     "Convertion Completed"};
    tool.failures = {"Error opening binaryfile file for reading",
                     "Error opening text file for writing", readerror, "Error writing text file"};
    tool.noinput = "no bitmap given";
    tool.madeusage = usage;
    tool.examples = examples;
    tool.outputmode = "w";
    tool.emptyoutput = emptyfile;
    tool.besideinput = besideinput;
    tool.options = dumpoptiondefinitions;
    tool.optioncount = dumpoptioncount;
    tool.severalinputs = true;
    tool.listing = dumplisting;
    tool.settle = settle;
    tool.convert = dumppictures;
    return tool;
}

} // namespace

const tooldescription nibdumptool = describenibdump();
