// nibdump: what a command line asks of a run, parsed once: each picture's declaration
// and the form of its pixels, and why a request can't be met.
#include "options.h"
#include "naming.h"
#include "nibdump/write/descriptor.h"
#include "nibdump/write/palette.h"
#include "optiontable.h"
#include "targets.h"

#include <algorithm>
#include <iterator>

namespace {

// The option as written on a command line: "--pages", "--bits=2".
std::string written(const std::pair<std::string, std::string> &option)
{
    return "--" + option.first + (option.second.empty() ? "" : "=" + option.second);
}

// The tiles as the option writes them: "--tiles=8x8".
std::string written(const tilesize &tiles)
{
    return "--tiles=" + std::to_string(tiles.width) + "x" + std::to_string(tiles.height);
}

// Applies the option of the pixel form (others change nothing) to form; the usage
// error, or empty.
std::string apply(const std::pair<std::string, std::string> &option, pixelform &form)
{
    const dumpoption *row = dumpoptionnamed(option.first);
    return row && row->set ? row->set(option.second, form) : "";
}

// True where option, given beside a target of the form aimed, asks for another form:
// given holds the aimed form with the option applied.
bool contradicts(const std::string &option, const pixelform &aimed, const pixelform &given)
{
    const dumpoption *row = dumpoptionnamed(option);
    return row && row->contradicts && row->contradicts(aimed, given);
}

// The target that request's "for" options name, or null for none; the usage error, or
// empty.
std::string targetfor(const toolrequest &request, const target *&chosen,
                      std::pair<std::string, std::string> &named)
{
    chosen = nullptr;
    for (const auto &option : request.options) {
        if (option.first != "for")
            continue;
        const target *found = targetnamed(option.second);
        if (!found)
            return "unknown target" + shownvalue(option.second) + ": --for=list lists them";
        if (chosen && found != chosen)
            return written(option) + " contradicts " + written(named);
        chosen = found;
        named = option;
    }
    return "";
}

// Why the pixel form's colours and alpha can't be written, or empty.
std::string colourerror(const pixelform &form)
{
    const bool words = form.wordcolours();
    if (form.colourpixels() && form.indexform)
        return "--colour writes each pixel's own colour: it can't go with --bits, --grey, "
               "--palette, --palette-first or --pages";
    if (form.swapbytes && !words)
        return "--swap-bytes swaps the bytes of 16-bit colours: give --colour=rgb565 or "
               "--colour=bgr555 too";
    if (form.bytes && !words)
        return "--bytes writes the bytes of 16-bit colours: give --colour=rgb565 or "
               "--colour=bgr555 too";
    if (form.alphaat != alphaplace::array && form.alpha == 0)
        return std::string(form.alphaat == alphaplace::after ? "--alpha-after" : "--alpha-each") +
               " places the alpha levels: give --alpha=N too";
    if (form.alphaat == alphaplace::each && (!form.colourpixels() || form.alpha != 8))
        return "--alpha-each puts an 8-bit alpha after each colour: give --colour=FORMAT and "
               "--alpha=8 too";
    if (form.alphamap && form.tiles.any() && form.tiles.width * form.bits % 8 != 0)
        return written(form.tiles) + " with " + std::to_string(form.bits) +
               "-bit alpha levels: a tile's row must fill whole bytes";
    return form.descriptor != descriptorkind::none ? descriptorerror(form) : "";
}

// Why the frames, or the threshold, can't be as the form asks, or empty.
std::string framingerror(const pixelform &form)
{
    const framecells &cells = form.frames.cells;
    if (!cells.any() && (cells.gap > 0 || cells.margin > 0))
        return std::string(cells.gap > 0 ? "--frame-gap" : "--frame-margin") +
               " spaces the frames of a sheet: give --frames=WxH too";
    if (form.threshold >= 0 && (!form.grey || form.bits != 1))
        return "--threshold lights pixels of 1-bit grey: give --grey and --bits=1 too";
    if (form.threshold >= 0 && form.dither)
        return "--threshold lights each pixel by its own lightness: it can't go with --dither";
    if (form.sizefirst && form.descriptor != descriptorkind::none)
        return "--size-first puts the size in the array: it can't go with --descriptor";
    return "";
}

// Why the pixel form can't be written, or empty.
std::string formerror(const pixelform &form)
{
    if (std::string error = framingerror(form); !error.empty())
        return error;
    if (form.pages && form.bits != 1)
        return "--pages lays out pixels of 1 bit: give --bits=1 too";
    if (form.pages && form.lsbfirst)
        return "--lsb-first orders the pixels of a row: a page's lowest bit is its top row";
    // A page's column is a byte whatever the tile's width.
    if (form.tiles.any() && !form.pages && !form.colourpixels() &&
        form.tiles.width * form.bits % 8 != 0)
        return written(form.tiles) + " with " + std::to_string(form.bits) +
               "-bit pixels: a tile's row must fill whole bytes";
    if (form.tiles.any() && form.pages && form.tiles.height % 8 != 0)
        return written(form.tiles) +
               " with --pages: a tile's height must be a whole number of pages of 8 rows";
    if (form.dither && !form.grey && !form.colourpixels())
        return "--dither spreads the error of grey levels: give --grey too";
    if (form.grey && form.palette != paletteformat::none)
        return "--palette writes the colours of palette indices: it can't go with --grey";
    if (form.palettefirst && form.palette == paletteformat::none)
        return "--palette-first puts a palette in front: give --palette=rgb888 or "
               "--palette=bgra8888 too";
    if (form.palettefirst && wordentries(form.palette))
        return "--palette-first takes a palette of bytes: rgb888 or bgra8888";
    return colourerror(form);
}

// The alpha levels alone, with no colour or form of indices asked for, are the picture:
// packed as pixels of their bits, each row on bytes of its own, as they stand. A
// descriptor's data are bytes, as are those of 16-bit colours with alpha bytes among
// them.
void settlealpha(pixelform &form)
{
    form.alphamap = form.alpha > 0 && !form.colourpixels() && !form.indexform;
    if (form.alphamap) {
        form.bits = form.alpha;
        form.rowaligned = true;
        form.invert = false;
    }
    if (form.wordcolours() && (form.descriptor != descriptorkind::none ||
                               (form.alpha > 0 && form.alphaat != alphaplace::array)))
        form.bytes = true;
}

// The pixel form that request's options ask for; the usage error, or empty.
std::string pixelformfor(const toolrequest &request, pixelform &form)
{
    const target *chosen = nullptr;
    std::pair<std::string, std::string> named;
    if (std::string error = targetfor(request, chosen, named); !error.empty())
        return error;
    pixelform aimed;
    if (chosen)
        for (const auto &option : optionsof(*chosen))
            apply(option, aimed);
    form = aimed;
    for (const auto &option : request.options) {
        pixelform given = aimed;
        if (std::string error = apply(option, given); !error.empty())
            return error;
        if (chosen && contradicts(option.first, aimed, given))
            return written(option) + " contradicts " + written(named);
        apply(option, form);
    }
    settlealpha(form);
    return formerror(form);
}

// The type that a picture's array is declared as where none is given: the bytes of a
// descriptor's data, 16-bit colours, or chars.
std::string defaulttype(const pixelform &form)
{
    if (form.descriptor != descriptorkind::none)
        return "const uint8_t";
    if (form.colournumbers())
        return "unsigned short";
    return declaration().type;
}

} // namespace

std::string dumpsettingsfor(const toolrequest &request, dumpsettings &settings)
{
    if (std::string error = pixelformfor(request, settings.form); !error.empty())
        return error;
    if (const std::string *preview = lastoption(request, "preview")) {
        if (!preview->empty() && *preview != "text" && *preview != "play")
            return "invalid preview" + shownvalue(*preview) +
                   ": --preview, --preview=text or --preview=play";
        settings.preview = preview->empty()     ? previewstyle::colour
                           : *preview == "text" ? previewstyle::text
                                                : previewstyle::play;
    }
    if (lastoption(request, "palette-type") && !wordentries(settings.form.palette))
        return "--palette-type declares palettes of 16-bit numbers: give --palette=rgb565 or "
               "--palette=bgr555 too";
    const pixelform &form = settings.form;
    std::vector<std::string> besides;
    if (form.palettearray())
        besides.emplace_back("_palette");
    if (form.alphaplane() && form.alphaat == alphaplace::array)
        besides.emplace_back("_alpha");
    if (form.descriptor != descriptorkind::none)
        besides.emplace_back("_map");
    if (std::string error = declarationsfor(request, settings.declarations, besides);
        !error.empty())
        return error;
    const bool typegiven = lastoption(request, "type") != nullptr;
    for (declaration &declared : settings.declarations) {
        if (!typegiven)
            declared.type = defaulttype(form);
        declared.alphatype = form.colournumbers() ? "unsigned char" : declared.type;
    }
    return "";
}

std::string dumplisting(const std::vector<std::pair<std::string, std::string>> &options)
{
    const bool listed = std::any_of(options.begin(), options.end(), [](const auto &option) {
        return option.first == "for" && option.second == "list";
    });
    return listed ? targetlist() : "";
}
