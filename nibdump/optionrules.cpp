// nibdump: the rules that tie each option to others.
#include "optionrules.h"
#include "console/quoting.h"
#include "nibdump/write/descriptor.h"
#include "nibdump/write/palette.h"

namespace {

// The tiles as the option writes them: "--tiles=8x8".
std::string written(const tilesize &tiles)
{
    // Built from the form's numbers, so tiles that a target brings are shown in the option's
    // spelling too.
    return "--tiles=" + std::to_string(tiles.width) + "x" + std::to_string(tiles.height);
}

} // namespace

// The rules see the form after a target's settings are merged in. A gap of 0 passes without
// frames, since it asks for no space; a gap of 1 needs them.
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

// A negative threshold means none was given, as 0 is a lightness that can be asked for: --for=xbm
// with --threshold=0 passes.
std::string thresholdrules(const dumpchoices &chosen)
{
    const pixelform &form = chosen.form;
    if (form.threshold >= 0 && (!form.grey || form.bits != 1))
        return "--threshold lights pixels of 1-bit grey: give --grey and --bits=1 too";
    // Reached by 1-bit grey alone, so --for=ssd1306 with --dither and a threshold gets this
    // message, while 2-bit grey is stopped by the check above.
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

// The bits may come from a target as well as from --bits: --for=ssd1306 gives 1 bit along with its
// pages and passes.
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
    // Rows are checked by width times bits: 3x8 at 4 bits makes 12 bits, 4 past a whole byte, and
    // is refused.
    const pixelform &form = chosen.form;
    // A page's column is a byte whatever the tile's width.
    if (form.tiles.any() && !form.pages && !form.colourpixels() &&
        form.tiles.width * form.bits % 8 != 0)
        return written(form.tiles) + " with " + std::to_string(form.bits) +
               "-bit pixels: a tile's row must fill whole bytes";
    // In pages the height counts instead: 8x4 cuts a page in half, 8x8 is one page.
    if (form.tiles.any() && form.pages && form.tiles.height % 8 != 0)
        return written(form.tiles) +
               " with --pages: a tile's height must be a whole number of pages of 8 rows";
    return "";
}

// Colour pixels may be dithered without --grey; palette indices may not.
std::string ditherrules(const dumpchoices &chosen)
{
    const pixelform &form = chosen.form;
    if (form.dither && !form.grey && !form.colourpixels())
        return "--dither spreads the error of grey levels: give --grey too";
    return "";
}

// A palette beside a grey target, such as --for=ssd1306, is refused earlier as contradicting the
// target; this rule meets --grey given by itself.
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
    // The missing palette is handled first, so this message is kept for a palette that was given
    // with 16-bit entries, such as bgr555.
    if (form.palettefirst && wordentries(form.palette))
        return "--palette-first takes a palette of bytes: rgb888 or bgra8888";
    return "";
}

// One flag, indexform, stands for the options of the index form, so the message lists them all
// instead of naming the one given.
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

// settlealpha in options.cpp may also set bytes before the rules run, but just where wordcolours()
// holds, so that derived setting can't break this rule.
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
    // An alpha of 0 is also not 8, so the check above must come first to give the shorter advice.
    // What is left here is an alpha of another depth or pixels without colour.
    if (form.alphaat == alphaplace::each && (!form.colourpixels() || form.alpha != 8))
        return "--alpha-each puts an 8-bit alpha after each colour: give --colour=FORMAT and "
               "--alpha=8 too";
    return "";
}

// settlealpha has already copied the alpha depth into form.bits, so the bits here are those of the
// levels: a 3-wide tile of 4-bit levels makes 12 bits and is refused.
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

// No value means no preview, and an empty one is the bare --preview. dumpsettingsfor takes a value
// other than empty or "text" as play, so an unknown style has to be stopped here.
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
