// nibdump as both its dialogue and its command line run it: the conversion of open
// files, and its texts and description for both.
#include "tool.h"
#include "console/blockwriter.h"
#include "console/filenames.h"
#include "console/files.h"
#include "naming.h"
#include "nibdump/bmp/bytesource.h"
#include "nibdump/bmp/fileaccess.h"
#include "nibdump/write/tiles.h"
#include "nibdump/write/writer.h"
#include "options.h"
#include "pictures.h"

#include <any>
#include <cerrno>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string besideinput(const std::string &input)
{
    return withextension(input, ".h");
}

// Reads the bitmap open in binary into bitmap, checking it for pixels of form: its
// indices, colours and size. The line that refuses it, or empty.
std::string readfor(std::FILE *binary, bytesource &source, picture &bitmap, const pixelform &form)
{
    const std::string refusal = readpicture(source, knownsize(binary), bitmap, form.needs());
    return refusal.empty() ? tilerefusal(bitmap.size, form) : refusal;
}

// Opens the bitmap of input, reads and checks it for pixels of form, and hands its
// picture to use; how that ended. The bitmap is closed again.
template <typename user>
outcome withbitmap(const toolrequest &request, std::size_t input, const pixelform &form, user use)
{
    std::FILE *file = openinput(request.inputs[input], request.form);
    if (!file)
        return {ending::openfailed, "", errno, input};
    outcome result;
    {
        bytesource source(file);
        picture bitmap;
        result.refusal = readfor(file, source, bitmap, form);
        if (!result.refusal.empty())
            result.end = ending::refused;
        else
            result = use(bitmap);
    }
    std::fclose(file);
    result.input = input;
    return result;
}

// The picture's whole text, or how writing it ended.
outcome writetext(blockwriter &writer, const picture &bitmap, const declaration &declared,
                  const pixelform &form)
{
    if (!writepicture(writer, bitmap.size, *bitmap.rows, declared, form, bitmap.colours))
        return {ending::readfailed, "", 0}; // the bitmap failed, or changed, under the reading
    return {};
}

// How writing the text ends, once all of it is gathered.
outcome flushed(blockwriter &writer)
{
    if (!writer.flush())
        return {ending::writefailed, "", writer.error()};
    return {};
}

// The text of the one bitmap open in binary.
outcome dumpbitmap(std::FILE *binary, std::FILE *text, const declaration &declared,
                   const pixelform &form)
{
    picture bitmap;
    bytesource source(binary);
    const std::string refusal = readfor(binary, source, bitmap, form);
    if (!refusal.empty())
        return {ending::refused, refusal, 0};
    blockwriter writer(text, textblocksize);
    outcome written = writetext(writer, bitmap, declared, form);
    return written.end != ending::converted ? written : flushed(writer);
}

const optiondefinition options[] = {
    {'n', "name", true},         {'t', "type", true},       {'b', "bits", true},
    {0, "no-invert", false},     {0, "row-aligned", false}, {0, "pages", false},
    {0, "lsb-first", false},     {0, "tiles", true},        {0, "grey", false},
    {0, "dither", false},        {0, "palette", true},      {0, "palette-type", true},
    {0, "palette-first", false}, {0, "for", true},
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

// Several bitmaps, all named files, are each checked, then opened and read again in
// their turn for their text: one is open at a time, however many are named.
outcome dumpbitmaps(const toolrequest &request, std::FILE *first, std::FILE *text)
{
    const auto &settings = std::any_cast<const dumpsettings &>(request.settings);
    const std::vector<declaration> &declarations = settings.declarations;
    const pixelform &form = settings.form;
    if (declarations.size() == 1)
        return dumpbitmap(first, text, declarations[0], form);

    for (std::size_t i = 0; i < declarations.size(); ++i) {
        outcome checked = withbitmap(request, i, form, [](const picture &) { return outcome{}; });
        if (checked.end != ending::converted)
            return checked;
    }
    blockwriter writer(text, textblocksize);
    for (std::size_t i = 0; i < declarations.size() && writer.error() == 0; ++i) {
        if (i > 0)
            writer.write("\n", 1);
        outcome written = withbitmap(request, i, form, [&](const picture &bitmap) {
            return writetext(writer, bitmap, declarations[i], form);
        });
        if (written.end != ending::converted)
            return written;
    }
    return flushed(writer);
}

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
    "  -h, --help         print this help and end\n"
    "      --version      print the version and end\n"
    "\n"
    "Example: nibdump heart.bmp -o heart.h\n"
    "         nibdump -t \"static const unsigned char\" hero.bmp coin.bmp -o sprites.h\n"
    "         nibdump --bits=1 --pages --no-invert logo.bmp -o logo.h\n"
    "         nibdump --for=xbm logo.bmp -o logo.h\n"
    "         nibdump --for=ssd1306 --dither photo.png -o photo.h\n"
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
    tool.convert = dumpbitmaps;
    return tool;
}

} // namespace

const tooldescription nibdumptool = describenibdump();
