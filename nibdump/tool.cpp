// nibdump as both its dialogue and its command line know it: its options, texts and
// description; the run itself is dumping's.
#include "tool.h"
#include "console/filenames.h"
#include "console/files.h"
#include "dumping.h"
#include "nibdump/input/refusals.h"
#include "options.h"

#include <iterator>
#include <string>
#include <utility>

namespace {

std::string besideinput(const std::string &input)
{
    return withextension(input, ".h");
}

const optiondefinition options[] = {
    {'n', "name", true},         {'t', "type", true},       {'b', "bits", true},
    {0, "no-invert", false},     {0, "row-aligned", false}, {0, "pages", false},
    {0, "lsb-first", false},     {0, "tiles", true},        {0, "grey", false},
    {0, "dither", false},        {0, "palette", true},      {0, "palette-type", true},
    {0, "palette-first", false}, {0, "for", true},          {0, "preview", false, true},
};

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

// What --help prints.
const char *const help =
    "Usage: nibdump [OPTION]... BITMAP...\n"
    "Writes the pixels of pictures (PNG or BMP) as C source text: #define WIDTH,\n"
    "#define HEIGHT and a char bitmap[] initialiser of 4-bit pixels, or of the form a\n"
    "display takes: palette indices, or the grey level of each colour. A picture of\n"
    "true colour gets a palette of its colours in the order they first appear.\n"
    "BITMAP - is standard input. Several pictures give one text, each named after\n"
    "its file.\n"
    "With no arguments at all, asks for the bitmap and the text file instead.\n"
    "\n"
    "  -o, --output=FILE  write the text to FILE, replaced whole once it is all\n"
    "                     written (standard output if none is given, or for -)\n"
    "  -n, --name=NAME    name the picture NAME: NAME_WIDTH, NAME_HEIGHT, NAME[]\n"
    "  -t, --type=TYPE    declare the array as TYPE instead of char\n"
    "                     (for example --type=\"static const unsigned char\")\n"
    "      --for=TARGET   write the form that TARGET's drawing call reads: ssd1306,\n"
    "                     adafruit-gfx, xbm, epaper, epaper-4grey, lvgl-i1 to\n"
    "                     lvgl-i8, gba-4bpp or gba-8bpp (--for=list shows each one's\n"
    "                     options); options given beside it are added\n"
    "  -b, --bits=N       write pixels of N bits, 8 / N to a byte: 1, 2, 4 or 8\n"
    "                     (4 if none is given)\n"
    "      --no-invert    write each pixel as its palette index, not 2^N - 1 - index\n"
    "      --grey         write each pixel as the grey level of its colour, 0 black,\n"
    "                     2^N - 1 white, instead of its palette index\n"
    "      --dither       with --grey, spread each pixel's error to its neighbours\n"
    "                     (Floyd-Steinberg), so that few levels keep the tones\n"
    "      --lsb-first    put the leftmost pixel of a byte in its lowest bits\n"
    "      --row-aligned  start each row on a byte of its own\n"
    "      --pages        with --bits=1, write pages of 8 rows, a byte a column, its\n"
    "                     lowest bit the top row, as monochrome OLED and LCD\n"
    "                     controllers take them\n"
    "      --tiles=WxH    cut the picture into tiles of W x H pixels, written tile by\n"
    "                     tile, left to right, then the next row of tiles\n"
    "      --palette=FORMAT\n"
    "                     write the palette too, as NAME_palette[]: rgb888, bgra8888,\n"
    "                     rgb565 or bgr555\n"
    "      --palette-type=TYPE\n"
    "                     declare a palette of rgb565 or bgr555 as TYPE instead of\n"
    "                     unsigned short\n"
    "      --palette-first\n"
    "                     put the palette's bytes at the start of the picture's array\n"
    "      --preview[=text]\n"
    "                     draw each picture on standard output as the text's bytes\n"
    "                     show it, in 24-bit colour, or a character a pixel; the\n"
    "                     text only goes to the file that -o names\n"
    "  -h, --help         print this help and end\n"
    "      --version      print the version and end\n"
    "\n"
    "Example: nibdump heart.bmp -o heart.h\n"
    "         nibdump -t \"static const unsigned char\" hero.bmp coin.bmp -o sprites.h\n"
    "         nibdump --bits=1 --pages --no-invert logo.bmp -o logo.h\n"
    "         nibdump --for=xbm logo.bmp -o logo.h\n"
    "         nibdump --for=ssd1306 --dither photo.png -o photo.h\n"
    "         nibdump --for=ssd1306 --preview logo.png\n"
    "The manual page (man nibdump) lists every message and exit status.\n";

// The dialogue's texts are kept byte for byte as the tool has always printed them,
// misspellings included: scripts and users' habits rely on them.
tooldescription describenibdump()
{
    tooldescription tool;
    tool.name = "nibdump";
    tool.banner = "This file convert a 4-bit BMP into 2-bit DC.b file ";
    tool.inputprompt = "Pls enter binary file name to read:";
    tool.outputprompt = "Pls enter text file name to write:";
    tool.success = "Convertion Completed";
    tool.noinput = "no bitmap given";
    tool.help = help;
    tool.outputmode = "w";
    tool.inputopenerror = "Error opening binaryfile file for reading";
    tool.outputopenerror = "Error opening text file for writing";
    tool.readerror = readerror;
    tool.writeerror = "Error writing text file";
    tool.emptyoutput = emptyfile;
    tool.besideinput = besideinput;
    tool.options = options;
    tool.optioncount = std::size(options);
    tool.severalinputs = true;
    tool.listing = dumplisting;
    tool.settle = settle;
    tool.convert = dumppictures;
    return tool;
}

} // namespace

const tooldescription nibdumptool = describenibdump();
