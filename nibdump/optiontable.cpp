// nibdump: its options, one row each: a new option is a row here, with its value's
// setter (optionvalues) and its rules (optionrules).
#include "optiontable.h"
#include "console/wrapping.h"
#include "nibdump/picture/colourformats.h"
#include "optionrules.h"
#include "optionvalues.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace {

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

constexpr dumpoption rows[] = {
    {{'n', "name", true, false, "NAME", "name the picture NAME: NAME_WIDTH, NAME_HEIGHT, NAME[]"},
     keep<&dumpchoices::name>,
     nullptr},
    {{'t', "type", true, false, "TYPE",
      "declare the array as TYPE instead of char\n"
      "(for example --type=\"static const unsigned char\")"},
     keep<&dumpchoices::type>,
     nullptr},
    {{0, "for", true, false, "TARGET", "", nullptr, forhelp},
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
    {{0, "palette", true, false, "FORMAT", "", nullptr, palettehelp},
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
    {{0, "colour", true, false, "FORMAT", "", "color", colourhelp},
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
