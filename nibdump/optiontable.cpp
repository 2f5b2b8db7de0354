// nibdump: its options, one row each: a new option is a row here, its rules with it.
#include "optiontable.h"
#include "naming.h"
#include "console/digits.h"
#include "console/wrapping.h"
#include "nibdump/picture/colourformats.h"
#include "nibdump/write/descriptor.h"
#include "nibdump/write/palette.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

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

std::string setbackground(const std::string &value, pixelform &form)
{
    unsigned char channels[3] = {};
    bool valid = value.size() == 7 && value[0] == '#';
    for (std::size_t i = 0; valid && i < 3; ++i) {
        const int high = hexvalue(static_cast<unsigned char>(value[1 + 2 * i]));
        const int low = hexvalue(static_cast<unsigned char>(value[2 + 2 * i]));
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

// The number that digits write, at most most; -1 where they write none, or a
// greater one.
long numberof(const std::string &digits, long most)
{
    if (digits.empty() || digits.size() > std::to_string(most).size() ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    const long number = std::stol(digits);
    return number <= most ? number : -1;
}

// The sides of a size written WxH, each 1 to 65535; false where value writes none.
bool sidesof(const std::string &value, unsigned int &width, unsigned int &height)
{
    const std::size_t x = value.find('x');
    if (x == std::string::npos)
        return false;
    const long wide = numberof(value.substr(0, x), 65535), high = numberof(value.substr(x + 1), 65535);
    if (wide <= 0 || high <= 0)
        return false;
    width = static_cast<unsigned int>(wide);
    height = static_cast<unsigned int>(high);
    return true;
}

std::string settiles(const std::string &value, pixelform &form)
{
    if (!sidesof(value, form.tiles.width, form.tiles.height))
        return "invalid tiles" + shownvalue(value) + ": give a tile's size as WxH, for example 8x8";
    return "";
}

std::string setframes(const std::string &value, pixelform &form)
{
    if (!sidesof(value, form.frames.cells.width, form.frames.cells.height))
        return "invalid frames" + shownvalue(value) +
               ": give a frame's size as WxH, for example 16x16";
    return "";
}

template <unsigned int framecells::*side>
std::string setspacing(const std::string &value, pixelform &form)
{
    const long pixels = numberof(value, 65535);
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
    const long threshold = numberof(value, 255);
    if (threshold < 0)
        return "invalid threshold" + shownvalue(value) + ": a lightness from 0 to 255";
    form.threshold = static_cast<int>(threshold);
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

// Sets the pixel form as setter does, for an option of the form.
template <std::string (*setter)(const std::string &, pixelform &)>
std::string onform(const std::string &value, dumpchoices &chosen)
{
    return setter(value, chosen.form);
}

// Keeps the value of an option that names or declares, or asks for a preview.
template <std::optional<std::string> dumpchoices::*field>
std::string keep(const std::string &value, dumpchoices &chosen)
{
    chosen.*field = value;
    return "";
}

std::string settarget(const std::string &value, dumpchoices &chosen)
{
    const target *found = targetnamed(value);
    if (!found)
        return "unknown target" + shownvalue(value) + ": --for=list lists them";
    const std::string written = "--for=" + value;
    if (chosen.aimed && found != chosen.aimed)
        return written + " contradicts " + chosen.aimedoption;
    chosen.aimed = found;
    chosen.aimedoption = written;
    return "";
}

std::string listtargets(const std::string &value)
{
    return value == "list" ? targetlist() : "";
}

// The help of an option, as lines of at most 59 columns.
std::string helpwrapped(const std::string &text)
{
    return wrapwords(text, 59);
}

std::string forhelp()
{
    return helpwrapped("write the form that TARGET's drawing call reads: " + targetnames() +
                       " (--for=list shows each one's options); options given beside it are "
                       "added");
}

std::string palettehelp()
{
    return helpwrapped("write the palette too, as NAME_palette[]: " + colourformatnames());
}

std::string colourhelp()
{
    return helpwrapped("write each pixel as its own colour, no palette: " + pixelcolournames() +
                       "; --color is the same");
}

// The tiles as the option writes them: "--tiles=8x8".
std::string written(const tilesize &tiles)
{
    return "--tiles=" + std::to_string(tiles.width) + "x" + std::to_string(tiles.height);
}

// The rules of each option that ties it to others: the message of the first broken,
// or empty.
std::string gaprules(const dumpchoices &chosen)
{
    const framecells &cells = chosen.form.frames.cells;
    return !cells.any() && cells.gap > 0 ? "--frame-gap spaces the frames of a sheet: give "
                                           "--frames=WxH too"
                                         : "";
}

std::string marginrules(const dumpchoices &chosen)
{
    const framecells &cells = chosen.form.frames.cells;
    return !cells.any() && cells.margin > 0 ? "--frame-margin spaces the frames of a sheet: "
                                              "give --frames=WxH too"
                                            : "";
}

std::string thresholdrules(const dumpchoices &chosen)
{
    const pixelform &form = chosen.form;
    if (form.threshold >= 0 && (!form.grey || form.bits != 1))
        return "--threshold lights pixels of 1-bit grey: give --grey and --bits=1 too";
    if (form.threshold >= 0 && form.dither)
        return "--threshold lights each pixel by its own lightness: it can't go with --dither";
    return "";
}

std::string sizefirstrules(const dumpchoices &chosen)
{
    if (chosen.form.sizefirst && chosen.form.descriptor != descriptorkind::none)
        return "--size-first puts the size in the array: it can't go with --descriptor";
    return "";
}

std::string pagesrules(const dumpchoices &chosen)
{
    if (chosen.form.pages && chosen.form.bits != 1)
        return "--pages lays out pixels of 1 bit: give --bits=1 too";
    return "";
}

std::string lsbfirstrules(const dumpchoices &chosen)
{
    if (chosen.form.pages && chosen.form.lsbfirst)
        return "--lsb-first orders the pixels of a row: a page's lowest bit is its top row";
    return "";
}

std::string tilesrules(const dumpchoices &chosen)
{
    const pixelform &form = chosen.form;
    // A page's column is a byte whatever the tile's width.
    if (form.tiles.any() && !form.pages && !form.colourpixels() &&
        form.tiles.width * form.bits % 8 != 0)
        return written(form.tiles) + " with " + std::to_string(form.bits) +
               "-bit pixels: a tile's row must fill whole bytes";
    if (form.tiles.any() && form.pages && form.tiles.height % 8 != 0)
        return written(form.tiles) +
               " with --pages: a tile's height must be a whole number of pages of 8 rows";
    return "";
}

std::string ditherrules(const dumpchoices &chosen)
{
    const pixelform &form = chosen.form;
    if (form.dither && !form.grey && !form.colourpixels())
        return "--dither spreads the error of grey levels: give --grey too";
    return "";
}

std::string paletterules(const dumpchoices &chosen)
{
    if (chosen.form.grey && chosen.form.palette != paletteformat::none)
        return "--palette writes the colours of palette indices: it can't go with --grey";
    return "";
}

std::string palettefirstrules(const dumpchoices &chosen)
{
    const pixelform &form = chosen.form;
    if (form.palettefirst && form.palette == paletteformat::none)
        return "--palette-first puts a palette in front: give --palette=rgb888 or "
               "--palette=bgra8888 too";
    if (form.palettefirst && wordentries(form.palette))
        return "--palette-first takes a palette of bytes: rgb888 or bgra8888";
    return "";
}

std::string colourrules(const dumpchoices &chosen)
{
    if (chosen.form.colourpixels() && chosen.form.indexform)
        return "--colour writes each pixel's own colour: it can't go with --bits, --grey, "
               "--palette, --palette-first or --pages";
    return "";
}

std::string swapbytesrules(const dumpchoices &chosen)
{
    if (chosen.form.swapbytes && !chosen.form.wordcolours())
        return "--swap-bytes swaps the bytes of 16-bit colours: give --colour=rgb565 or "
               "--colour=bgr555 too";
    return "";
}

std::string bytesrules(const dumpchoices &chosen)
{
    if (chosen.form.bytes && !chosen.form.wordcolours())
        return "--bytes writes the bytes of 16-bit colours: give --colour=rgb565 or "
               "--colour=bgr555 too";
    return "";
}

std::string alphaafterrules(const dumpchoices &chosen)
{
    if (chosen.form.alphaat == alphaplace::after && chosen.form.alpha == 0)
        return "--alpha-after places the alpha levels: give --alpha=N too";
    return "";
}

std::string alphaeachrules(const dumpchoices &chosen)
{
    const pixelform &form = chosen.form;
    if (form.alphaat == alphaplace::each && form.alpha == 0)
        return "--alpha-each places the alpha levels: give --alpha=N too";
    if (form.alphaat == alphaplace::each && (!form.colourpixels() || form.alpha != 8))
        return "--alpha-each puts an 8-bit alpha after each colour: give --colour=FORMAT and "
               "--alpha=8 too";
    return "";
}

std::string alpharules(const dumpchoices &chosen)
{
    const pixelform &form = chosen.form;
    if (form.alphamap && form.tiles.any() && form.tiles.width * form.bits % 8 != 0)
        return written(form.tiles) + " with " + std::to_string(form.bits) +
               "-bit alpha levels: a tile's row must fill whole bytes";
    return "";
}

std::string descriptorrules(const dumpchoices &chosen)
{
    return chosen.form.descriptor != descriptorkind::none ? descriptorerror(chosen.form) : "";
}

std::string previewrules(const dumpchoices &chosen)
{
    const std::optional<std::string> &preview = chosen.preview;
    if (preview && !preview->empty() && *preview != "text" && *preview != "play")
        return "invalid preview" + shownvalue(*preview) +
               ": --preview, --preview=text or --preview=play";
    return "";
}

std::string palettetyperules(const dumpchoices &chosen)
{
    if (chosen.palettetype && !wordentries(chosen.form.palette))
        return "--palette-type declares palettes of 16-bit numbers: give --palette=rgb565 or "
               "--palette=bgr555 too";
    return "";
}

constexpr dumpoption rows[] = {
    {{'n', "name", true, false, "NAME", "name the picture NAME: NAME_WIDTH, NAME_HEIGHT, NAME[]"},
     keep<&dumpchoices::name>,
     nullptr},
    {{'t', "type", true, false, "TYPE",
      "declare the array as TYPE instead of char\n"
      "(for example --type=\"static const unsigned char\")"},
     keep<&dumpchoices::type>,
     nullptr},
    {{0, "for", true, false, "TARGET",
      "", nullptr, forhelp},
     settarget,
     nullptr,
     nullptr,
     0,
     true,
     listtargets},
    {{'b', "bits", true, false, "N",
      "write pixels of N bits, 8 / N to a byte: 1, 2, 4 or 8\n"
      "(4 if none is given)"},
     onform<setbits>,
     [](const pixelform &aimed, const pixelform &given) { return given.bits != aimed.bits; }},
    {{0, "no-invert", false, false, "",
      "write each pixel as its palette index, not 2^N - 1 - index"},
     onform<setflag<&pixelform::invert, false>>,
     aimedas<&pixelform::invert, true>},
    {{0, "grey", false, false, "",
      "write each pixel as the grey level of its colour, 0 black,\n"
      "2^N - 1 white, instead of its palette index"},
     onform<setindexflag<&pixelform::grey>>,
     aimedas<&pixelform::grey, false>},
    {{0, "dither", false, false, "",
      "with --grey, spread each pixel's error to its neighbours\n"
      "(Floyd-Steinberg), so that few levels keep the tones"},
     onform<setflag<&pixelform::dither, true>>,
     nullptr,
     ditherrules,
     8},
    {{0, "lsb-first", false, false, "", "put the leftmost pixel of a byte in its lowest bits"},
     onform<setflag<&pixelform::lsbfirst, true>>,
     // 8-bit pixels have no order in a byte
     [](const pixelform &aimed, const pixelform &) { return !aimed.lsbfirst && aimed.bits < 8; },
     lsbfirstrules,
     6},
    {{0, "row-aligned", false, false, "", "start each row on a byte of its own"},
     onform<setflag<&pixelform::rowaligned, true>>,
     // rows that start on a byte are added to any target's
     nullptr},
    {{0, "pages", false, false, "",
      "with --bits=1, write pages of 8 rows, a byte a column, its\n"
      "lowest bit the top row, as monochrome OLED and LCD\n"
      "controllers take them"},
     onform<setindexflag<&pixelform::pages>>,
     aimedas<&pixelform::pages, false>,
     pagesrules,
     5},
    {{0, "tiles", true, false, "WxH",
      "cut the picture into tiles of W x H pixels, written tile by\n"
      "tile, left to right, then the next row of tiles"},
     onform<settiles>,
     // tiles are added to a target that has none
     [](const pixelform &aimed, const pixelform &given) {
         return aimed.tiles.any() && (given.tiles.width != aimed.tiles.width ||
                                      given.tiles.height != aimed.tiles.height);
     },
     tilesrules,
     7},
    {{0, "palette", true, false, "FORMAT",
      "", nullptr, palettehelp},
     onform<setpalette>,
     [](const pixelform &aimed, const pixelform &given) { return given.palette != aimed.palette; },
     paletterules,
     9},
    {{0, "palette-type", true, false, "TYPE",
      "declare a palette of rgb565 or bgr555 as TYPE instead of\n"
      "unsigned short"},
     keep<&dumpchoices::palettetype>,
     nullptr,
     palettetyperules,
     19},
    {{0, "palette-first", false, false, "",
      "put the palette's bytes at the start of the picture's array"},
     onform<setindexflag<&pixelform::palettefirst>>,
     aimedas<&pixelform::palettefirst, false>,
     palettefirstrules,
     10},
    {{0, "colour", true, false, "FORMAT",
      "", "color", colourhelp},
     onform<setcolour>,
     [](const pixelform &aimed, const pixelform &given) {
         return given.pixelcolours != aimed.pixelcolours;
     },
     colourrules,
     11},
    {{0, "swap-bytes", false, false, "",
      "swap the two bytes of each 16-bit colour, for calls that\n"
      "send a word's bytes as they lie in memory"},
     onform<setflag<&pixelform::swapbytes, true>>,
     nullptr,
     swapbytesrules,
     12},
    {{0, "bytes", false, false, "",
      "write 16-bit colours as their bytes in memory, low byte\n"
      "first (high first with --swap-bytes)"},
     onform<setflag<&pixelform::bytes, true>>,
     nullptr,
     bytesrules,
     13},
    {{0, "alpha", true, false, "N",
      "write each pixel's alpha level in N bits (1, 2, 4 or 8), as\n"
      "NAME_alpha[]; alone, the alpha levels are the picture"},
     onform<setalpha>,
     [](const pixelform &aimed, const pixelform &given) {
         return aimed.alpha != 0 && given.alpha != aimed.alpha;
     },
     alpharules,
     16},
    {{0, "alpha-after", false, false, "",
      "put the alpha levels after the pixels, in the picture's\n"
      "own array"},
     onform<setalphaplace<alphaplace::after>>,
     aimedelsewhere<alphaplace::after>,
     alphaafterrules,
     14},
    {{0, "alpha-each", false, false, "", "put each pixel's 8-bit alpha right after its colour"},
     onform<setalphaplace<alphaplace::each>>,
     aimedelsewhere<alphaplace::each>,
     alphaeachrules,
     15},
    {{0, "background", true, false, "#RRGGBB",
      "blend pixels that are not opaque over this colour (black\n"
      "if none is given) where no alpha is written"},
     onform<setbackground>,
     nullptr},
    {{0, "descriptor", true, false, "VERSION",
      "write the data as NAME_map[] and the LVGL image descriptor\n"
      "NAME after it: lvgl8 or lvgl9"},
     onform<setdescriptor>,
     [](const pixelform &aimed, const pixelform &given) {
         return aimed.descriptor != descriptorkind::none && given.descriptor != aimed.descriptor;
     },
     descriptorrules,
     17},
    {{0, "frames", true, false, "WxH",
      "cut the picture into frames of W x H pixels, left to right,\n"
      "then the next row: NAME[NAME_FRAMES][bytes]"},
     onform<setframes>,
     nullptr},
    {{0, "frame-gap", true, false, "N", "the pixels between two frames of --frames"},
     onform<setspacing<&framecells::gap>>,
     nullptr,
     gaprules,
     1},
    {{0, "frame-margin", true, false, "N", "the pixels around the frames of --frames"},
     onform<setspacing<&framecells::margin>>,
     nullptr,
     marginrules,
     2},
    {{0, "rotate", true, false, "DEGREES",
      "turn each frame clockwise: 90, 180 or 270, then flip it"},
     onform<setrotate>,
     nullptr},
    {{0, "flip", true, false, "SIDE", "mirror each frame: horizontal or vertical"},
     onform<setflip>,
     nullptr},
    {{0, "threshold", true, false, "N",
      "with 1-bit grey, light a pixel whose lightness is at least\n"
      "N, 0 to 255 (128 if none is given)"},
     onform<setthreshold>,
     nullptr,
     thresholdrules,
     3},
    {{0, "size-first", false, false, "",
      "put the width and height, a byte each, first in the array,\n"
      "then each frame after the one before"},
     onform<setflag<&pixelform::sizefirst, true>>,
     nullptr,
     sizefirstrules,
     4},
    {{0, "preview", false, true, "text|play",
      "draw each picture on standard output as the text's bytes\n"
      "show it, in 24-bit colour, or a character a pixel (text),\n"
      "or play its frames in place (play); the text only goes to\n"
      "the file that -o names"},
     keep<&dumpchoices::preview>,
     nullptr,
     previewrules,
     18},
};

// The definitions of the rows, in their order.
template <std::size_t... row>
constexpr std::array<optiondefinition, sizeof...(row)> definitionsof(std::index_sequence<row...>)
{
    return {rows[row].definition...};
}

constexpr auto definitions = definitionsof(std::make_index_sequence<std::size(rows)>());

// Applies the option named name with value to chosen, as its row sets it; options
// that no row has change nothing.
std::string apply(const std::string &name, const std::string &value, dumpchoices &chosen)
{
    const dumpoption *row = dumpoptionnamed(name);
    return row ? row->set(value, chosen) : "";
}

// The option as written on a command line: "--pages", "--bits=2".
std::string written(const std::pair<std::string, std::string> &option)
{
    return "--" + option.first + (option.second.empty() ? "" : "=" + option.second);
}

} // namespace

const dumpoption *const dumpoptions = rows;
const std::size_t dumpoptioncount = std::size(rows);
const optiondefinition *const dumpoptiondefinitions = definitions.data();

const dumpoption *dumpoptionnamed(const std::string &name)
{
    const auto *found = std::find_if(std::begin(rows), std::end(rows), [&](const dumpoption &row) {
        return name == row.definition.longname;
    });
    return found != std::end(rows) ? found : nullptr;
}

std::string choose(const std::vector<std::pair<std::string, std::string>> &options,
                   dumpchoices &chosen)
{
    for (const auto &option : options) {
        const dumpoption *row = dumpoptionnamed(option.first);
        if (row && row->picktarget)
            if (std::string error = row->set(option.second, chosen); !error.empty())
                return error;
    }
    dumpchoices aimed;
    if (chosen.aimed)
        for (const auto &option : optionsof(*chosen.aimed))
            apply(option.first, option.second, aimed);
    chosen.form = aimed.form;
    for (const auto &option : options) {
        const dumpoption *row = dumpoptionnamed(option.first);
        if (!row || row->picktarget)
            continue;
        dumpchoices given = aimed;
        if (std::string error = row->set(option.second, given); !error.empty())
            return error;
        if (chosen.aimed && row->contradicts && row->contradicts(aimed.form, given.form))
            return written(option) + " contradicts " + chosen.aimedoption;
        row->set(option.second, chosen);
    }
    return "";
}

std::string brokenrule(const dumpchoices &chosen)
{
    std::vector<const dumpoption *> ruled;
    for (const dumpoption &row : rows)
        if (row.rules)
            ruled.push_back(&row);
    std::sort(ruled.begin(), ruled.end(),
              [](const dumpoption *a, const dumpoption *b) { return a->rank < b->rank; });
    for (const dumpoption *row : ruled)
        if (std::string broken = row->rules(chosen); !broken.empty())
            return broken;
    return "";
}
