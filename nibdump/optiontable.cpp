// nibdump: its options, one row each, which owns its words, how its value is set
// (optionvalues), what it contradicts and the rules that tie it to other options: a
// new option is a row here.
#include "optiontable.h"
#include "console/quoting.h"
#include "console/wrapping.h"
#include "nibdump/picture/colourformats.h"
#include "nibdump/write/descriptor.h"
#include "nibdump/write/palette.h"
#include "optionvalues.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace {

// The tiles as the option writes them: "--tiles=8x8".
std::string written(const tilesize &tiles)
{
    // The size is rebuilt from the numbers in the form, not copied from the command line, so
    // "--tiles=08x8" is shown in a message as "--tiles=8x8".
    return "--tiles=" + std::to_string(tiles.width) + "x" + std::to_string(tiles.height);
}

// The help of an option, as lines of at most 59 columns.
std::string helpwrapped(const std::string &text)
{
    return wrapwords(text, 59);
}

// The help is made by a function because the target names come from targetnames() at run time,
// while the rows are constants. The row's own help text is left empty, and the row points here
// instead.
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

// Members that a row leaves out take the defaults of dumpoption: no contradiction, no rules, rank
// 0, no target, no listing. The lambdas capture nothing, so that they convert to plain function
// pointers and the table stays constexpr. The ranks of the rows with rules run from 1 to 19, each
// used once. A new row with rules needs a rank of its own, since brokenrule sorts by rank alone.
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
     [](const dumpchoices &chosen) -> std::string {
         // Grey levels and direct colours can both be dithered, so only pixels written as palette
         // indices are refused, although the message names --grey alone.
         const pixelform &form = chosen.form;
         if (form.dither && !form.grey && !form.colourpixels())
             return "--dither spreads the error of grey levels: give --grey too";
         return "";
     },
     8},
    {{0, "lsb-first", false, false, "", "put the leftmost pixel of a byte in its lowest bits"},
     onform<setflag<&pixelform::lsbfirst, true>>,
     // 8-bit pixels have no order in a byte
     [](const pixelform &aimed, const pixelform &) { return !aimed.lsbfirst && aimed.bits < 8; },
     [](const dumpchoices &chosen) -> std::string {
         // The rank, 6, comes after the 5 of --pages, so "--bits=4 --pages --lsb-first", which
         // breaks both rules, is told about the bits first.
         if (chosen.form.pages && chosen.form.lsbfirst)
             return "--lsb-first orders the pixels of a row: a page's lowest bit is its top row";
         return "";
     },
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
     [](const dumpchoices &chosen) -> std::string {
         // The rule reads the finished form, so --bits=1 may stand before or after --pages, or
         // come from the target.
         if (chosen.form.pages && chosen.form.bits != 1)
             return "--pages lays out pixels of 1 bit: give --bits=1 too";
         return "";
     },
     5},
    {{0, "tiles", true, false, "WxH",
      "cut the picture into tiles of W x H pixels, written tile by\n"
      "tile, left to right, then the next row of tiles"},
     onform<settiles>,
     // tiles are added to a target that has none
     [](const pixelform &aimed, const pixelform &given) {
         // Another size is a contradiction only where the target cuts tiles itself: beside a
         // target of 8x8 tiles, --tiles=8x16 is refused and --tiles=8x8 passes.
         return aimed.tiles.any() && (given.tiles.width != aimed.tiles.width ||
                                      given.tiles.height != aimed.tiles.height);
     },
     [](const dumpchoices &chosen) -> std::string {
         // A row of a tile takes width times bits, which must divide by 8. A tile 3 wide at 4 bits
         // takes 12 bits and is refused; one 4 wide at 2 bits takes 8 and passes. Sides are at
         // most 65535, so the product can't overflow. Colour pixels skip this test, and pages are
         // tested by height below.
         const pixelform &form = chosen.form;
         // A page's column is a byte whatever the tile's width.
         if (form.tiles.any() && !form.pages && !form.colourpixels() &&
             form.tiles.width * form.bits % 8 != 0)
             return written(form.tiles) + " with " + std::to_string(form.bits) +
                    "-bit pixels: a tile's row must fill whole bytes";
         // Each page covers 8 rows, so an 8x12 tile would end in the middle of its second page and
         // is refused, while an 8x16 tile fills two.
         if (form.tiles.any() && form.pages && form.tiles.height % 8 != 0)
             return written(form.tiles) +
                    " with --pages: a tile's height must be a whole number of pages of 8 rows";
         return "";
     },
     7},
    {{0, "palette", true, false, "FORMAT", "", nullptr, palettehelp},
     onform<setpalette>,
     [](const pixelform &aimed, const pixelform &given) { return given.palette != aimed.palette; },
     [](const dumpchoices &chosen) -> std::string {
         // With --grey a pixel holds a level instead of an index, so nothing in the array would
         // refer to the palette's entries.
         if (chosen.form.grey && chosen.form.palette != paletteformat::none)
             return "--palette writes the colours of palette indices: it can't go with --grey";
         return "";
     },
     9},
    {{0, "palette-type", true, false, "TYPE",
      "declare a palette of rgb565 or bgr555 as TYPE instead of\n"
      "unsigned short"},
     keep<&dumpchoices::palettetype>,
     nullptr,
     [](const dumpchoices &chosen) -> std::string {
         // The type is optional, and the rule applies only once one has been given. Its rank, 19,
         // is the highest, so a broken rule about the palette itself is reported before this one.
         if (chosen.palettetype && !wordentries(chosen.form.palette))
             return "--palette-type declares palettes of 16-bit numbers: give --palette=rgb565 or "
                    "--palette=bgr555 too";
         return "";
     },
     19},
    {{0, "palette-first", false, false, "",
      "put the palette's bytes at the start of the picture's array"},
     onform<setindexflag<&pixelform::palettefirst>>,
     aimedas<&pixelform::palettefirst, false>,
     [](const dumpchoices &chosen) -> std::string {
         const pixelform &form = chosen.form;
         // The missing palette is tested before its kind, so that the message asks for a palette
         // where there is none instead of complaining about its entries.
         if (form.palettefirst && form.palette == paletteformat::none)
             return "--palette-first puts a palette in front: give --palette=rgb888 or "
                    "--palette=bgra8888 too";
         if (form.palettefirst && wordentries(form.palette))
             return "--palette-first takes a palette of bytes: rgb888 or bgra8888";
         return "";
     },
     10},
    {{0, "colour", true, false, "FORMAT", "", "color", colourhelp},
     onform<setcolour>,
     [](const pixelform &aimed, const pixelform &given) {
         // The formats are compared outright. Unlike --tiles and --alpha, there is no exception
         // for a target that sets none, so a colour format can't be added to a target of palette
         // indices.
         return given.pixelcolours != aimed.pixelcolours;
     },
     [](const dumpchoices &chosen) -> std::string {
         // indexform records that an option about palette indices was given, which the values
         // alone can't show: --bits=4 asks for the same bits as giving nothing, yet it must still
         // clash with --colour.
         if (chosen.form.colourpixels() && chosen.form.indexform)
             return "--colour writes each pixel's own colour: it can't go with --bits, --grey, "
                    "--palette, --palette-first or --pages";
         return "";
     },
     11},
    {{0, "swap-bytes", false, false, "",
      "swap the two bytes of each 16-bit colour, for calls that\n"
      "send a word's bytes as they lie in memory"},
     onform<setflag<&pixelform::swapbytes, true>>,
     nullptr,
     [](const dumpchoices &chosen) -> std::string {
         // The rank, 12, follows the 11 of --colour, so a clash between --colour and the index
         // options is reported before a missing 16-bit format.
         if (chosen.form.swapbytes && !chosen.form.wordcolours())
             return "--swap-bytes swaps the bytes of 16-bit colours: give --colour=rgb565 or "
                    "--colour=bgr555 too";
         return "";
     },
     12},
    {{0, "bytes", false, false, "",
      "write 16-bit colours as their bytes in memory, low byte\n"
      "first (high first with --swap-bytes)"},
     onform<setflag<&pixelform::bytes, true>>,
     nullptr,
     [](const dumpchoices &chosen) -> std::string {
         if (chosen.form.bytes && !chosen.form.wordcolours())
             return "--bytes writes the bytes of 16-bit colours: give --colour=rgb565 or "
                    "--colour=bgr555 too";
         return "";
     },
     13},
    {{0, "alpha", true, false, "N",
      "write each pixel's alpha level in N bits (1, 2, 4 or 8), as\n"
      "NAME_alpha[]; alone, the alpha levels are the picture"},
     onform<setalpha>,
     [](const pixelform &aimed, const pixelform &given) {
         // An alpha of 0 means that no levels are written. It can't come from --alpha, which takes
         // only 1, 2, 4 or 8, so a target with 0 accepts levels of any of these sizes.
         return aimed.alpha != 0 && given.alpha != aimed.alpha;
     },
     [](const dumpchoices &chosen) -> std::string {
         const pixelform &form = chosen.form;
         // Where the levels are the picture, they are packed by form.bits, as pixels are. A tile 4
         // wide with 1-bit levels fills half a byte and is refused; one 8 wide fills a byte and
         // passes.
         if (form.alphamap && form.tiles.any() && form.tiles.width * form.bits % 8 != 0)
             return written(form.tiles) + " with " + std::to_string(form.bits) +
                    "-bit alpha levels: a tile's row must fill whole bytes";
         return "";
     },
     16},
    {{0, "alpha-after", false, false, "",
      "put the alpha levels after the pixels, in the picture's\n"
      "own array"},
     onform<setalphaplace<alphaplace::after>>,
     aimedelsewhere<alphaplace::after>,
     [](const dumpchoices &chosen) -> std::string {
         // The ranks of the two placing options, 14 and 15, come before the 16 of --alpha, so a
         // missing --alpha is reported before a tile that doesn't fit the levels.
         if (chosen.form.alphaat == alphaplace::after && chosen.form.alpha == 0)
             return "--alpha-after places the alpha levels: give --alpha=N too";
         return "";
     },
     14},
    {{0, "alpha-each", false, false, "", "put each pixel's 8-bit alpha right after its colour"},
     onform<setalphaplace<alphaplace::each>>,
     aimedelsewhere<alphaplace::each>,
     [](const dumpchoices &chosen) -> std::string {
         const pixelform &form = chosen.form;
         if (form.alphaat == alphaplace::each && form.alpha == 0)
             return "--alpha-each places the alpha levels: give --alpha=N too";
         // Reached only when some alpha is given, so what fails here is its size or the lack of a
         // colour format: "--alpha=4 --alpha-each" needs both changed, and the message names both.
         if (form.alphaat == alphaplace::each && (!form.colourpixels() || form.alpha != 8))
             return "--alpha-each puts an 8-bit alpha after each colour: give --colour=FORMAT and "
                    "--alpha=8 too";
         return "";
     },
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
         // A target without a descriptor can be given either version. A target that has one
         // accepts only the same version again.
         return aimed.descriptor != descriptorkind::none && given.descriptor != aimed.descriptor;
     },
     [](const dumpchoices &chosen) -> std::string {
         // descriptorerror is asked only once a descriptor is chosen, and its message is passed on
         // as it is. The conditions live with the code that writes descriptors, not in this table.
         return chosen.form.descriptor != descriptorkind::none ? descriptorerror(chosen.form) : "";
     },
     17},
    {{0, "frames", true, false, "WxH",
      "cut the picture into frames of W x H pixels, left to right,\n"
      "then the next row: NAME[NAME_FRAMES][bytes]"},
     onform<setframes>,
     nullptr},
    {{0, "frame-gap", true, false, "N", "the pixels between two frames of --frames"},
     onform<setspacing<&framecells::gap>>,
     nullptr,
     [](const dumpchoices &chosen) -> std::string {
         const framecells &cells = chosen.form.frames.cells;
         // Only a gap above 0 needs --frames, so --frame-gap=0 by itself breaks no rule.
         return !cells.any() && cells.gap > 0 ? "--frame-gap spaces the frames of a sheet: give "
                                                "--frames=WxH too"
                                              : "";
     },
     1},
    {{0, "frame-margin", true, false, "N", "the pixels around the frames of --frames"},
     onform<setspacing<&framecells::margin>>,
     nullptr,
     [](const dumpchoices &chosen) -> std::string {
         // The same test as for the gap, one rank later: when both are given without --frames, the
         // message is about --frame-gap.
         const framecells &cells = chosen.form.frames.cells;
         return !cells.any() && cells.margin > 0 ? "--frame-margin spaces the frames of a sheet: "
                                                   "give --frames=WxH too"
                                                 : "";
     },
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
     [](const dumpchoices &chosen) -> std::string {
         const pixelform &form = chosen.form;
         // A negative threshold means that none was given. Zero can't mean that, because
         // --threshold=0 is a valid choice, so the test is >= 0 and not > 0.
         if (form.threshold >= 0 && (!form.grey || form.bits != 1))
             return "--threshold lights pixels of 1-bit grey: give --grey and --bits=1 too";
         // Dithering carries the error of one pixel into its neighbours, so a pixel would no
         // longer be lit by its own lightness alone.
         if (form.threshold >= 0 && form.dither)
             return "--threshold lights each pixel by its own lightness: it can't go with --dither";
         return "";
     },
     3},
    {{0, "size-first", false, false, "",
      "put the width and height, a byte each, first in the array,\n"
      "then each frame after the one before"},
     onform<setflag<&pixelform::sizefirst, true>>,
     nullptr,
     [](const dumpchoices &chosen) -> std::string {
         if (chosen.form.sizefirst && chosen.form.descriptor != descriptorkind::none)
             return "--size-first puts the size in the array: it can't go with --descriptor";
         // Colours written as 16-bit numbers make each element of the array a word, where a width
         // or height of one byte has no place of its own. With --bytes the elements are bytes.
         if (chosen.form.sizefirst && chosen.form.colournumbers())
             return "--size-first writes a byte each for the width and height: with 16-bit "
                    "colours, give --bytes too";
         return "";
     },
     4},
    {{0, "preview", false, true, "text|play",
      "draw each picture on standard output as the text's bytes\n"
      "show it, in 24-bit colour, or a character a pixel (text),\n"
      "or play its frames in place (play); the text only goes to\n"
      "the file that -o names"},
     keep<&dumpchoices::preview>,
     nullptr,
     [](const dumpchoices &chosen) -> std::string {
         // The value has three states: unset when the option isn't given, empty for a plain
         // --preview, and otherwise the word after the sign. The word is checked here as a rule,
         // with rank 18, so a bad one is reported only after nearly all other rules have passed.
         const std::optional<std::string> &preview = chosen.preview;
         if (preview && !preview->empty() && *preview != "text" && *preview != "play")
             return "invalid preview" + shownvalue(*preview) +
                    ": --preview, --preview=text or --preview=play";
         return "";
     },
     18},
};

// The definitions of the rows, in their order.
template <std::size_t... row>
constexpr std::array<optiondefinition, sizeof...(row)> definitionsof(std::index_sequence<row...>)
{
    // The pack expands to rows[0].definition, rows[1].definition and so on, so entry i of the
    // array belongs to row i.
    return {rows[row].definition...};
}

// The command line takes bare definitions side by side, which the rows can't give because other
// members lie between theirs. Being constexpr, the copy is ready before any code runs, and it
// follows the table without a second list to keep in step.
constexpr auto definitions = definitionsof(std::make_index_sequence<std::size(rows)>());

// Applies the option named name with value to chosen, as its row sets it; options
// that no row has change nothing.
std::string apply(const std::string &name, const std::string &value, dumpchoices &chosen)
{
    // An empty result means either that the option was set or that no row has the name; the two
    // can't be told apart here.
    const dumpoption *row = dumpoptionnamed(name);
    return row ? row->set(value, chosen) : "";
}

// The option as written on a command line: "--pages", "--bits=2".
std::string written(const std::pair<std::string, std::string> &option)
{
    // An empty value is written without its sign, so "--preview=" comes back as "--preview".
    return "--" + option.first + (option.second.empty() ? "" : "=" + option.second);
}

} // namespace

// Constants at namespace scope are local to their file by default. The extern declarations in the
// header are what make these three visible to other files.
const dumpoption *const dumpoptions = rows;
const std::size_t dumpoptioncount = std::size(rows);
const optiondefinition *const dumpoptiondefinitions = definitions.data();

const dumpoption *dumpoptionnamed(const std::string &name)
{
    // The search compares long names only, so "n" doesn't find --name. If two rows shared a name,
    // the first would win. The result points into the constant table, so it stays valid for the
    // whole run and nobody has to free it.
    const auto *found = std::find_if(std::begin(rows), std::end(rows), [&](const dumpoption &row) {
        return name == row.definition.longname;
    });
    return found != std::end(rows) ? found : nullptr;
}

std::string choose(const std::vector<std::pair<std::string, std::string>> &options,
                   dumpchoices &chosen)
{
    // The target is read in a pass of its own, so that "--bits=2 --for=TARGET" and "--for=TARGET
    // --bits=2" mean the same. A second, different target is refused by settarget, which finds the
    // first one in chosen.
    for (const auto &option : options) {
        const dumpoption *row = dumpoptionnamed(option.first);
        if (row && row->picktarget)
            if (std::string error = row->set(option.second, chosen); !error.empty())
                return error;
    }
    // Holds the form of the target alone: the defaults with the target's own options applied.
    // Without a target it stays at the defaults.
    dumpchoices aimed;
    if (chosen.aimed)
        for (const auto &option : optionsof(*chosen.aimed))
            apply(option.first, option.second, aimed);
    // Whatever form chosen had is replaced, so the result doesn't build on an earlier call. Only
    // the form is taken over: a name or preview among the target's options wouldn't reach chosen.
    chosen.form = aimed.form;
    for (const auto &option : options) {
        const dumpoption *row = dumpoptionnamed(option.first);
        // The target was read in the first pass, and a name without a row is skipped without an
        // error.
        if (!row || row->picktarget)
            continue;
        // Each option is tried on a fresh copy of the target's form. Tried on chosen, it would be
        // compared together with the options before it, and the message could blame the wrong one.
        dumpchoices given = aimed;
        if (std::string error = row->set(option.second, given); !error.empty())
            return error;
        // Without a target, aimed is only the defaults, which any option may change, so no
        // contradiction is looked for. A later option then simply overrides an earlier one:
        // "--bits=2 --bits=4" gives 4.
        if (chosen.aimed && row->contradicts && row->contradicts(aimed.form, given.form))
            return written(option) + " contradicts " + chosen.aimedoption;
        // The value has just been read without error into given, so the result isn't looked at
        // again. This second call is the one that adds up the options. When a later option fails,
        // chosen keeps those set before it.
        row->set(option.second, chosen);
    }
    return "";
}

// Meant for the choices after choose has read every option, since a rule may depend on one that
// comes later, as --dither does in "--dither --grey".
std::string brokenrule(const dumpchoices &chosen)
{
    std::vector<const dumpoption *> ruled;
    for (const dumpoption &row : rows)
        if (row.rules)
            ruled.push_back(&row);
    // std::sort doesn't keep the order of equal elements, so two rows of the same rank could be
    // checked in either order.
    std::sort(ruled.begin(), ruled.end(),
              [](const dumpoption *a, const dumpoption *b) { return a->rank < b->rank; });
    // Only the first broken rule is reported: "--dither --frame-gap=2" is told about the gap, rank
    // 1, and about the dithering, rank 8, once the gap is mended.
    for (const dumpoption *row : ruled)
        if (std::string broken = row->rules(chosen); !broken.empty())
            return broken;
    return "";
}
