// nibdump tests: the command line's options parsed into the pixel form and the
// declarations, the targets' forms and the requests that can't be met.
#include "options.h"

#include <gtest/gtest.h>

namespace {

using optionlist = std::vector<std::pair<std::string, std::string>>;

// Gives back what dumpsettingsfor says of one request: its message, or an empty string where the
// request is accepted. One picture is enough for most rows; the inputs matter where the names of
// two pictures could clash.
std::string errorfor(const optionlist &options,
                     const std::vector<std::string> &inputs = {"picture.bmp"})
{
    // Made anew on each call, because dumpsettingsfor writes the preview just when one is chosen
    // and would otherwise leave an earlier value standing.
    dumpsettings settings;
    return dumpsettingsfor({inputs, options, nameform::utf8, {}}, settings);
}

// One request and the whole message expected of it, where an empty error means that it must be
// accepted. Options are written without their dashes, and a flag has an empty value. They are a
// list of pairs, so the order is kept and an option can come twice, as --for does in the row of
// two targets.
struct errorcase {
    const char *name;
    optionlist options;
    std::vector<std::string> inputs;
    const char *error;
};

// Accepted rows stand beside refused ones to mark where a rule ends. hero.bmp with --palette
// defines hero_palette as well, which clashes with the picture hero_palette.bmp; with
// --palette-first there is no separate palette array, so the same two names pass. A contradiction
// names the option against the target even where the option came first, as in the row of --pages
// before --for=xbm. The messages are compared whole, so rewording one in the rules means changing
// its row here.
const errorcase errorcases[] = {
    {"another bits than the target's",
     {{"for", "xbm"}, {"bits", "2"}},
     {"picture.bmp"},
     "--bits=2 contradicts --for=xbm"},
    {"pages beside a target of rows",
     {{"pages", ""}, {"for", "xbm"}},
     {"picture.bmp"},
     "--pages contradicts --for=xbm"},
    {"indices beside a target of grey levels: no-invert for xbm",
     {{"for", "xbm"}, {"no-invert", ""}},
     {"picture.bmp"},
     "--no-invert contradicts --for=xbm"},
    {"lsb first beside a target of msb first",
     {{"for", "adafruit-gfx"}, {"lsb-first", ""}},
     {"picture.bmp"},
     "--lsb-first contradicts --for=adafruit-gfx"},
    {"grey beside a target of indices",
     {{"for", "lvgl-i4"}, {"grey", ""}},
     {"picture.bmp"},
     "--grey contradicts --for=lvgl-i4"},
    {"another palette",
     {{"for", "gba-4bpp"}, {"palette", "rgb565"}},
     {"picture.bmp"},
     "--palette=rgb565 contradicts --for=gba-4bpp"},
    {"a palette beside a target of grey levels",
     {{"for", "ssd1306"}, {"palette", "rgb888"}},
     {"picture.bmp"},
     "--palette=rgb888 contradicts --for=ssd1306"},
    {"another tile size",
     {{"for", "gba-8bpp"}, {"tiles", "16x16"}},
     {"picture.bmp"},
     "--tiles=16x16 contradicts --for=gba-8bpp"},
    {"palette first beside a target without",
     {{"for", "gba-8bpp"}, {"palette-first", ""}},
     {"picture.bmp"},
     "--palette-first contradicts --for=gba-8bpp"},
    {"two targets",
     {{"for", "xbm"}, {"for", "ssd1306"}},
     {"picture.bmp"},
     "--for=ssd1306 contradicts --for=xbm"},
    {"an unknown target",
     {{"for", "st7789"}},
     {"picture.bmp"},
     "unknown target 'st7789': --for=list lists them"},
    {"lsb first in pages",
     {{"bits", "1"}, {"pages", ""}, {"lsb-first", ""}},
     {"picture.bmp"},
     "--lsb-first orders the pixels of a row: a page's lowest bit is its top row"},
    {"tiles of no size",
     {{"tiles", "8"}},
     {"picture.bmp"},
     "invalid tiles '8': give a tile's size as WxH, for example 8x8"},
    {"tiles of 0 rows",
     {{"tiles", "8x0"}},
     {"picture.bmp"},
     "invalid tiles '8x0': give a tile's size as WxH, for example 8x8"},
    {"tiles too large",
     {{"tiles", "65536x8"}},
     {"picture.bmp"},
     "invalid tiles '65536x8': give a tile's size as WxH, for example 8x8"},
    {"tiles whose rows end inside a byte",
     {{"tiles", "3x8"}},
     {"picture.bmp"},
     "--tiles=3x8 with 4-bit pixels: a tile's row must fill whole bytes"},
    {"tiles of pages cut inside a page",
     {{"bits", "1"}, {"pages", ""}, {"tiles", "8x4"}},
     {"picture.bmp"},
     "--tiles=8x4 with --pages: a tile's height must be a whole number of pages of 8 rows"},
    {"a palette of grey levels",
     {{"grey", ""}, {"palette", "rgb565"}},
     {"picture.bmp"},
     "--palette writes the colours of palette indices: it can't go with --grey"},
    {"a preview of an unknown style",
     {{"preview", "ascii"}},
     {"picture.bmp"},
     "invalid preview 'ascii': --preview, --preview=text or --preview=play"},
    {"dithering without grey levels",
     {{"dither", ""}, {"bits", "1"}},
     {"picture.png"},
     "--dither spreads the error of grey levels: give --grey too"},
    {"an unknown palette",
     {{"palette", "rgb"}},
     {"picture.bmp"},
     "invalid palette 'rgb': rgb888, bgra8888, rgb565 or bgr555"},
    {"a palette first without a palette",
     {{"palette-first", ""}},
     {"picture.bmp"},
     "--palette-first puts a palette in front: give --palette=rgb888 or --palette=bgra8888 "
     "too"},
    {"a palette of numbers first",
     {{"palette", "bgr555"}, {"palette-first", ""}},
     {"picture.bmp"},
     "--palette-first takes a palette of bytes: rgb888 or bgra8888"},
    {"a palette type for bytes",
     {{"palette", "rgb888"}, {"palette-type", "short"}},
     {"picture.bmp"},
     "--palette-type declares palettes of 16-bit numbers: give --palette=rgb565 or "
     "--palette=bgr555 too"},
    {"a palette type that breaks the declaration",
     {{"palette", "rgb565"}, {"palette-type", "short x;"}},
     {"picture.bmp"},
     "invalid palette type 'short x;': a type holds no ';', '{', '}', '=', '[' or ']'"},
    {"a picture named as another's palette",
     {{"palette", "rgb888"}},
     {"hero.bmp", "hero_palette.bmp"},
     "'hero.bmp' and 'hero_palette.bmp' would both define 'hero_palette'"},
    {"names as palettes' are free without their arrays",
     {{"palette", "rgb888"}, {"palette-first", ""}},
     {"hero.bmp", "hero_palette.bmp"},
     ""},
    {"added to a target: a name, types, aligned rows",
     {{"for", "lvgl-i4"}, {"name", "hero"}, {"type", "const uint8_t"}, {"row-aligned", ""}},
     {"picture.bmp"},
     ""},
    {"the target's own options again",
     {{"bits", "1"}, {"for", "xbm"}, {"grey", ""}},
     {"picture.bmp"},
     ""},
    {"an 8-bit target takes any order in a byte",
     {{"for", "gba-8bpp"}, {"lsb-first", ""}},
     {"picture.bmp"},
     ""},
    {"frames of no size",
     {{"frames", "0x16"}},
     {"picture.bmp"},
     "invalid frames '0x16': give a frame's size as WxH, for example 16x16"},
    {"frames of no height",
     {{"frames", "16x"}},
     {"picture.bmp"},
     "invalid frames '16x': give a frame's size as WxH, for example 16x16"},
    {"a gap of no number",
     {{"frames", "8x8"}, {"frame-gap", "-1"}},
     {"picture.bmp"},
     "invalid gap '-1': give a number of pixels, 0 to 65535"},
    {"a margin too wide",
     {{"frames", "8x8"}, {"frame-margin", "65536"}},
     {"picture.bmp"},
     "invalid margin '65536': give a number of pixels, 0 to 65535"},
    {"a gap without frames",
     {{"frame-gap", "1"}},
     {"picture.bmp"},
     "--frame-gap spaces the frames of a sheet: give --frames=WxH too"},
    {"a margin without frames",
     {{"frame-margin", "2"}},
     {"picture.bmp"},
     "--frame-margin spaces the frames of a sheet: give --frames=WxH too"},
    {"no gap, no margin, no frames: nothing to space",
     {{"frame-gap", "0"}, {"frame-margin", "0"}},
     {"picture.bmp"},
     ""},
    {"a rotation of no right angle",
     {{"rotate", "45"}},
     {"picture.bmp"},
     "invalid rotation '45': 90, 180 or 270 degrees clockwise"},
    {"no rotation",
     {{"rotate", "0"}},
     {"picture.bmp"},
     "invalid rotation '0': 90, 180 or 270 degrees clockwise"},
    {"a flip of no side",
     {{"flip", "diagonal"}},
     {"picture.bmp"},
     "invalid flip 'diagonal': horizontal or vertical"},
    {"a threshold past 255",
     {{"for", "ssd1306"}, {"threshold", "256"}},
     {"picture.bmp"},
     "invalid threshold '256': a lightness from 0 to 255"},
    {"a threshold of no number",
     {{"for", "ssd1306"}, {"threshold", "x"}},
     {"picture.bmp"},
     "invalid threshold 'x': a lightness from 0 to 255"},
    {"a threshold of indices",
     {{"bits", "1"}, {"threshold", "100"}},
     {"picture.bmp"},
     "--threshold lights pixels of 1-bit grey: give --grey and --bits=1 too"},
    {"a threshold of 2-bit grey",
     {{"for", "epaper-4grey"}, {"threshold", "100"}},
     {"picture.bmp"},
     "--threshold lights pixels of 1-bit grey: give --grey and --bits=1 too"},
    {"a threshold under dither",
     {{"for", "ssd1306"}, {"dither", ""}, {"threshold", "100"}},
     {"picture.bmp"},
     "--threshold lights each pixel by its own lightness: it can't go with --dither"},
    {"a threshold beside a target of 1-bit grey",
     {{"for", "xbm"}, {"threshold", "0"}},
     {"picture.bmp"},
     ""},
    {"the size first in a descriptor's data",
     {{"for", "lvgl9-rgb565"}, {"size-first", ""}},
     {"picture.bmp"},
     "--size-first puts the size in the array: it can't go with --descriptor"},
    {"the size first among 16-bit colours",
     {{"colour", "rgb565"}, {"size-first", ""}},
     {"picture.bmp"},
     "--size-first writes a byte each for the width and height: with 16-bit colours, give "
     "--bytes too"},
    {"the size first among the bytes of 16-bit colours",
     {{"colour", "bgr555"}, {"bytes", ""}, {"size-first", ""}},
     {"picture.bmp"},
     ""},
    {"the size first among colours of bytes",
     {{"colour", "rgb332"}, {"size-first", ""}},
     {"picture.bmp"},
     ""},
};

// Covers the rows that expect no error too, so a rule that grows too strict fails here as well as
// one that no longer fires.
TEST(dumpsettingsfor, refusesrequeststhatcantbemet)
{
    for (const errorcase &c : errorcases) {
        // The rows share one expectation line, so a failure needs the row's name to be traced to
        // its case.
        SCOPED_TRACE(c.name);
        // The expected text is a char pointer but the result is a std::string, so the two are
        // compared by content and not by address. EXPECT lets the remaining rows run after a
        // failure.
        EXPECT_EQ(c.error, errorfor(c.options, c.inputs));
    }
}

// A form's fields written out: bits, then i (inverted), a (aligned rows), p (pages),
// l (lsb first), g (grey), tiles WxH, palette, f (palette first).
std::string fieldsof(const pixelform &form)
{
    // Indexed by the numeric value of paletteformat, so the entries must stand in the order of
    // that enum, with none first as the empty string. A format added there needs its name here, or
    // the index runs past the end.
    const char *const palettes[] = {"", "rgb888", "bgra8888", "rgb565", "bgr555"};
    // The space before the palette is written even when there is none, which is why rows without a
    // palette end in a space, as "4 i " does. For gba-4bpp the parts are "4", " l", " 8x8" and "
    // bgr555". Each conditional needs its parentheses, since + binds tighter than ?:. Fields such
    // as the threshold or dither don't appear, so a change in them goes unnoticed by these rows.
    return std::to_string(form.bits) + (form.invert ? " i" : "") + (form.rowaligned ? " a" : "") +
           (form.pages ? " p" : "") + (form.lsbfirst ? " l" : "") + (form.grey ? " g" : "") +
           (form.tiles.any()
                ? " " + std::to_string(form.tiles.width) + "x" + std::to_string(form.tiles.height)
                : "") +
           " " + palettes[static_cast<int>(form.palette)] + (form.palettefirst ? " f" : "");
}

// Options with the form they must lead to, spelled exactly as fieldsof writes it, spaces included.
struct targetcase {
    optionlist options;
    const char *fields;
};

// The empty request fixes the defaults: 4 bits, inverted. The last row shows that inversion stays
// when options are given without a target, while of the targets listed here just xbm has it. Tiles
// join a target's form whether they come after --for or before it, and both sizes used fit the
// rules: 16 pixels of 1 bit fill 2 bytes of a row, and 8 rows make one page for ssd1306.
const targetcase targetcases[] = {
    {{}, "4 i "},
    {{{"for", "ssd1306"}}, "1 p g "},
    {{{"for", "adafruit-gfx"}}, "1 a g "},
    {{{"for", "xbm"}}, "1 i a l g "},
    {{{"for", "epaper"}}, "1 a g "},
    {{{"for", "epaper-4grey"}}, "2 a g "},
    {{{"for", "lvgl-i1"}}, "1 a bgra8888 f"},
    {{{"for", "lvgl-i2"}}, "2 a bgra8888 f"},
    {{{"for", "lvgl-i4"}}, "4 a bgra8888 f"},
    {{{"for", "lvgl-i8"}}, "8 a bgra8888 f"},
    {{{"for", "gba-4bpp"}}, "4 l 8x8 bgr555"},
    {{{"for", "gba-8bpp"}}, "8 8x8 bgr555"},
    {{{"for", "ssd1306"}, {"tiles", "8x8"}}, "1 p g 8x8 "},
    {{{"tiles", "16x8"}, {"for", "xbm"}}, "1 i a l g 16x8 "},
    {{{"bits", "2"}, {"palette", "rgb565"}, {"lsb-first", ""}}, "2 i l rgb565"},
};

// Checks the merged form itself, where the table of errors checks just whether a request is
// accepted.
TEST(dumpsettingsfor, givesthetargetsformsandaddswhatisgivenbeside)
{
    for (const targetcase &c : targetcases) {
        dumpsettings settings;
        // An ASSERT, because a refusal by the options or their rules returns before settings.form
        // is written, and comparing the fields would then report a default form instead of the
        // real cause.
        ASSERT_EQ("", dumpsettingsfor({{"picture.bmp"}, c.options, nameform::utf8, {}}, settings));
        EXPECT_EQ(c.fields, fieldsof(settings.form));
    }
}

// A palette type that is given must be kept as it stands. Without one, dumpsettingsfor would put
// together the qualifiers of the picture's own type and "unsigned short".
TEST(dumpsettingsfor, declaresapaletteofnumbersasgiven)
{
    dumpsettings settings;
    // Two pictures, so that the checks can look at the second and show that the type reaches more
    // than the first declaration. bgr555 is needed as well: --palette-type is refused for palettes
    // of bytes.
    ASSERT_EQ("", dumpsettingsfor({{"hero.bmp", "coin.bmp"},
                                   {{"palette", "bgr555"}, {"palette-type", "const u16"}},
                                   nameform::utf8,
                                   {}},
                                  settings));
    // Has to stop the test on failure, since the lines below index the second declaration.
    ASSERT_EQ(2U, settings.declarations.size());
    EXPECT_EQ("const u16", settings.declarations[1].palettetype);
    // The picture's name with "_palette" added, the same ending that dumpsettingsfor hands to
    // declarationsfor to find clashes between names.
    EXPECT_EQ("coin_palette", settings.declarations[1].palettename());
}

// An empty listing means that the run goes on as usual, so a real target must not give one.
TEST(dumplisting, printsthetargetsonlyforlist)
{
    EXPECT_EQ("", dumplisting({{"for", "xbm"}, {"bits", "1"}}));
    // --for=list comes second here, which shows that dumplisting goes on past options that list
    // nothing. The text is checked just for being there, so targets can be added without a change
    // to this test.
    EXPECT_NE("", dumplisting({{"bits", "1"}, {"for", "list"}}));
}

} // namespace
