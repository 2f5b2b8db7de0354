// nibdump: its options, one row each. A new option is a row here.
#include "optiontable.h"
#include "naming.h"
#include "nibdump/picture/colourformats.h"

#include <algorithm>

namespace {

// Sets the form's flag to value, for an option that takes none.
template <bool pixelform::*flag, bool value>
std::string setflag(const std::string &, pixelform &form)
{
    form.*flag = value;
    return "";
}

// True where the target's form has flag as it is, not as the option asks.
template <bool pixelform::*flag, bool value> bool aimedas(const pixelform &aimed, const pixelform &)
{
    return aimed.*flag == value;
}

// Sets an option of the indices' form: its flag, and the note that the form was asked.
template <bool pixelform::*flag> std::string setindexflag(const std::string &, pixelform &form)
{
    form.*flag = true;
    form.indexform = true;
    return "";
}

// True for the bits that a pixel, or an alpha level, takes: 1, 2, 4 or 8.
bool isbits(const std::string &value)
{
    return value == "1" || value == "2" || value == "4" || value == "8";
}

std::string setbits(const std::string &value, pixelform &form)
{
    if (!isbits(value))
        return "invalid bits" + shownvalue(value) + ": a pixel takes 1, 2, 4 or 8 bits";
    form.bits = static_cast<unsigned int>(value[0] - '0');
    form.indexform = true;
    return "";
}

std::string setalpha(const std::string &value, pixelform &form)
{
    if (!isbits(value))
        return "invalid alpha" + shownvalue(value) + ": an alpha level takes 1, 2, 4 or 8 bits";
    form.alpha = static_cast<unsigned int>(value[0] - '0');
    return "";
}

template <alphaplace place> std::string setalphaplace(const std::string &, pixelform &form)
{
    form.alphaat = place;
    return "";
}

// True where the target writes alpha levels in another place than place.
template <alphaplace place> bool aimedelsewhere(const pixelform &aimed, const pixelform &)
{
    return aimed.alpha != 0 && aimed.alphaat != place;
}

// A hex digit's value, or -1.
int hexvalue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

std::string setbackground(const std::string &value, pixelform &form)
{
    unsigned char channels[3] = {};
    bool valid = value.size() == 7 && value[0] == '#';
    for (std::size_t i = 0; valid && i < 3; ++i) {
        const int high = hexvalue(value[1 + 2 * i]), low = hexvalue(value[2 + 2 * i]);
        valid = high >= 0 && low >= 0;
        channels[i] = static_cast<unsigned char>(valid ? high * 16 + low : 0);
    }
    if (!valid)
        return "invalid background" + shownvalue(value) +
               ": give a colour as #rrggbb, for example #000000";
    form.background = {channels[0], channels[1], channels[2]};
    return "";
}

std::string setdescriptor(const std::string &value, pixelform &form)
{
    if (value != "lvgl8" && value != "lvgl9")
        return "invalid descriptor" + shownvalue(value) + ": lvgl8 or lvgl9";
    form.descriptor = value == "lvgl8" ? descriptorkind::lvgl8 : descriptorkind::lvgl9;
    return "";
}

// A tile's side in pixels, 1 to 65535, from its digits; 0 if they are not one.
unsigned int sideof(const std::string &digits)
{
    if (digits.empty() || digits.size() > 5 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const unsigned long side = std::stoul(digits);
    return side <= 65535 ? static_cast<unsigned int>(side) : 0;
}

std::string settiles(const std::string &value, pixelform &form)
{
    const std::size_t x = value.find('x');
    if (x != std::string::npos) {
        const tilesize parsed{sideof(value.substr(0, x)), sideof(value.substr(x + 1))};
        if (parsed.any()) {
            form.tiles = parsed;
            return "";
        }
    }
    return "invalid tiles" + shownvalue(value) + ": give a tile's size as WxH, for example 8x8";
}

// A count of pixels, 0 to 65535, from its digits; -1 if they are not one.
long pixelsof(const std::string &digits)
{
    if (digits.empty() || digits.size() > 5 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    const long count = std::stol(digits);
    return count <= 65535 ? count : -1;
}

std::string setframes(const std::string &value, pixelform &form)
{
    const std::size_t x = value.find('x');
    if (x != std::string::npos) {
        const unsigned int width = sideof(value.substr(0, x)), height = sideof(value.substr(x + 1));
        if (width > 0 && height > 0) {
            form.frames.cells.width = width;
            form.frames.cells.height = height;
            return "";
        }
    }
    return "invalid frames" + shownvalue(value) + ": give a frame's size as WxH, for example 16x16";
}

template <unsigned int framecells::*side>
std::string setspacing(const std::string &value, pixelform &form)
{
    const long pixels = pixelsof(value);
    if (pixels < 0)
        return std::string("invalid ") + (side == &framecells::gap ? "gap" : "margin") +
               shownvalue(value) + ": give a number of pixels, 0 to 65535";
    form.frames.cells.*side = static_cast<unsigned int>(pixels);
    return "";
}

std::string setrotate(const std::string &value, pixelform &form)
{
    if (value != "90" && value != "180" && value != "270")
        return "invalid rotation" + shownvalue(value) + ": 90, 180 or 270 degrees clockwise";
    form.frames.turn.rotate = static_cast<unsigned int>(std::stoul(value));
    return "";
}

std::string setflip(const std::string &value, pixelform &form)
{
    if (value != "horizontal" && value != "vertical")
        return "invalid flip" + shownvalue(value) + ": horizontal or vertical";
    form.frames.turn.flip = value == "horizontal" ? flipping::horizontal : flipping::vertical;
    return "";
}

std::string setthreshold(const std::string &value, pixelform &form)
{
    if (value.empty() || value.size() > 3 ||
        value.find_first_not_of("0123456789") != std::string::npos || std::stoi(value) > 255)
        return "invalid threshold" + shownvalue(value) + ": a lightness from 0 to 255";
    form.threshold = std::stoi(value);
    return "";
}

std::string setpalette(const std::string &value, pixelform &form)
{
    const colourformat *known = colourformatnamed(value);
    if (!known)
        return "invalid palette" + shownvalue(value) + ": " + colourformatnames();
    form.palette = known->format;
    form.indexform = true;
    return "";
}

std::string setcolour(const std::string &value, pixelform &form)
{
    const colourformat *known = colourformatnamed(value, false);
    if (!known)
        return "invalid colour" + shownvalue(value) + ": " + colourformatnames(false);
    form.pixelcolours = known->format;
    return "";
}

} // namespace

const std::array<dumpoption, dumpoptioncount> dumpoptions = {{
    {{'n', "name", true, false, "NAME", "name the picture NAME: NAME_WIDTH, NAME_HEIGHT, NAME[]"},
     nullptr,
     nullptr},
    {{'t', "type", true, false, "TYPE",
      "declare the array as TYPE instead of char\n"
      "(for example --type=\"static const unsigned char\")"},
     nullptr,
     nullptr},
    {{0, "for", true, false, "TARGET",
      "write the form that TARGET's drawing call reads: ssd1306,\n"
      "adafruit-gfx, xbm, epaper, epaper-4grey, arduboy, lvgl-i1\n"
      "to lvgl-i8, gba-4bpp, gba-8bpp; for colour displays\n"
      "tft-espi, adafruit-gfx-rgb, gba-mode3, lvgl9-rgb565,\n"
      "lvgl9-rgb565a8, lvgl9-argb8888, lvgl9-i1 to lvgl9-i8,\n"
      "lvgl8-rgb565 or lvgl8-rgb565-alpha (--for=list shows each\n"
      "one's options); options given beside it are added"},
     nullptr,
     nullptr},
    {{'b', "bits", true, false, "N",
      "write pixels of N bits, 8 / N to a byte: 1, 2, 4 or 8\n"
      "(4 if none is given)"},
     setbits,
     [](const pixelform &aimed, const pixelform &given) { return given.bits != aimed.bits; }},
    {{0, "no-invert", false, false, "",
      "write each pixel as its palette index, not 2^N - 1 - index"},
     setflag<&pixelform::invert, false>,
     aimedas<&pixelform::invert, true>},
    {{0, "grey", false, false, "",
      "write each pixel as the grey level of its colour, 0 black,\n"
      "2^N - 1 white, instead of its palette index"},
     setindexflag<&pixelform::grey>,
     aimedas<&pixelform::grey, false>},
    {{0, "dither", false, false, "",
      "with --grey, spread each pixel's error to its neighbours\n"
      "(Floyd-Steinberg), so that few levels keep the tones"},
     setflag<&pixelform::dither, true>,
     nullptr},
    {{0, "lsb-first", false, false, "", "put the leftmost pixel of a byte in its lowest bits"},
     setflag<&pixelform::lsbfirst, true>,
     // 8-bit pixels have no order in a byte
     [](const pixelform &aimed, const pixelform &) { return !aimed.lsbfirst && aimed.bits < 8; }},
    {{0, "row-aligned", false, false, "", "start each row on a byte of its own"},
     setflag<&pixelform::rowaligned, true>,
     nullptr}, // rows that start on a byte are added to any target's
    {{0, "pages", false, false, "",
      "with --bits=1, write pages of 8 rows, a byte a column, its\n"
      "lowest bit the top row, as monochrome OLED and LCD\n"
      "controllers take them"},
     setindexflag<&pixelform::pages>,
     aimedas<&pixelform::pages, false>},
    {{0, "tiles", true, false, "WxH",
      "cut the picture into tiles of W x H pixels, written tile by\n"
      "tile, left to right, then the next row of tiles"},
     settiles,
     // tiles are added to a target that has none
     [](const pixelform &aimed, const pixelform &given) {
         return aimed.tiles.any() && (given.tiles.width != aimed.tiles.width ||
                                      given.tiles.height != aimed.tiles.height);
     }},
    {{0, "palette", true, false, "FORMAT",
      "write the palette too, as NAME_palette[]: rgb888, bgra8888,\n"
      "rgb565 or bgr555"},
     setpalette,
     [](const pixelform &aimed, const pixelform &given) { return given.palette != aimed.palette; }},
    {{0, "palette-type", true, false, "TYPE",
      "declare a palette of rgb565 or bgr555 as TYPE instead of\n"
      "unsigned short"},
     nullptr,
     nullptr},
    {{0, "palette-first", false, false, "",
      "put the palette's bytes at the start of the picture's array"},
     setindexflag<&pixelform::palettefirst>,
     aimedas<&pixelform::palettefirst, false>},
    {{0, "colour", true, false, "FORMAT",
      "write each pixel as its own colour, no palette: rgb565,\n"
      "bgr555 (16-bit words), rgb332, rgb888, bgr888 or bgra8888\n"
      "(bytes); --color is the same",
      "color"},
     setcolour,
     [](const pixelform &aimed, const pixelform &given) {
         return given.pixelcolours != aimed.pixelcolours;
     }},
    {{0, "swap-bytes", false, false, "",
      "swap the two bytes of each 16-bit colour, for calls that\n"
      "send a word's bytes as they lie in memory"},
     setflag<&pixelform::swapbytes, true>,
     nullptr},
    {{0, "bytes", false, false, "",
      "write 16-bit colours as their bytes in memory, low byte\n"
      "first (high first with --swap-bytes)"},
     setflag<&pixelform::bytes, true>,
     nullptr},
    {{0, "alpha", true, false, "N",
      "write each pixel's alpha level in N bits (1, 2, 4 or 8), as\n"
      "NAME_alpha[]; alone, the alpha levels are the picture"},
     setalpha,
     [](const pixelform &aimed, const pixelform &given) {
         return aimed.alpha != 0 && given.alpha != aimed.alpha;
     }},
    {{0, "alpha-after", false, false, "",
      "put the alpha levels after the pixels, in the picture's\n"
      "own array"},
     setalphaplace<alphaplace::after>,
     aimedelsewhere<alphaplace::after>},
    {{0, "alpha-each", false, false, "", "put each pixel's 8-bit alpha right after its colour"},
     setalphaplace<alphaplace::each>,
     aimedelsewhere<alphaplace::each>},
    {{0, "background", true, false, "#RRGGBB",
      "blend pixels that are not opaque over this colour (black\n"
      "if none is given) where no alpha is written"},
     setbackground,
     nullptr},
    {{0, "descriptor", true, false, "VERSION",
      "write the data as NAME_map[] and the LVGL image descriptor\n"
      "NAME after it: lvgl8 or lvgl9"},
     setdescriptor,
     [](const pixelform &aimed, const pixelform &given) {
         return aimed.descriptor != descriptorkind::none && given.descriptor != aimed.descriptor;
     }},
    {{0, "frames", true, false, "WxH",
      "cut the picture into frames of W x H pixels, left to right,\n"
      "then the next row: NAME[NAME_FRAMES][bytes]"},
     setframes,
     nullptr},
    {{0, "frame-gap", true, false, "N", "the pixels between two frames of --frames"},
     setspacing<&framecells::gap>,
     nullptr},
    {{0, "frame-margin", true, false, "N", "the pixels around the frames of --frames"},
     setspacing<&framecells::margin>,
     nullptr},
    {{0, "rotate", true, false, "DEGREES",
      "turn each frame clockwise: 90, 180 or 270, then flip it"},
     setrotate,
     nullptr},
    {{0, "flip", true, false, "SIDE", "mirror each frame: horizontal or vertical"},
     setflip,
     nullptr},
    {{0, "threshold", true, false, "N",
      "with 1-bit grey, light a pixel whose lightness is at least\n"
      "N, 0 to 255 (128 if none is given)"},
     setthreshold,
     nullptr},
    {{0, "size-first", false, false, "",
      "put the width and height, a byte each, first in the array,\n"
      "then each frame after the one before"},
     setflag<&pixelform::sizefirst, true>,
     nullptr},
    {{0, "preview", false, true, "text|play",
      "draw each picture on standard output as the text's bytes\n"
      "show it, in 24-bit colour, or a character a pixel (text),\n"
      "or play its frames in place (play); the text only goes to\n"
      "the file that -o names"},
     nullptr,
     nullptr},
}};

namespace {

std::array<optiondefinition, dumpoptioncount>
definitionsof(const std::array<dumpoption, dumpoptioncount> &rows)
{
    std::array<optiondefinition, dumpoptioncount> definitions{};
    std::transform(rows.begin(), rows.end(), definitions.begin(),
                   [](const dumpoption &row) { return row.definition; });
    return definitions;
}

} // namespace

const std::array<optiondefinition, dumpoptioncount> dumpoptiondefinitions =
    definitionsof(dumpoptions);

const dumpoption *dumpoptionnamed(const std::string &name)
{
    const auto *found =
        std::find_if(dumpoptions.begin(), dumpoptions.end(),
                     [&](const dumpoption &row) { return name == row.definition.longname; });
    return found != dumpoptions.end() ? found : nullptr;
}
