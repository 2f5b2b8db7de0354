// nibdump: what a command line asks of a run, parsed once: each picture's declaration
// and the form of its pixels, and why a request can't be met.
#include "options.h"
#include "naming.h"
#include "optiontable.h"

namespace {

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
    dumpchoices chosen;
    if (std::string error = choose(request.options, chosen); !error.empty())
        return error;
    settlealpha(chosen.form);
    if (std::string broken = brokenrule(chosen); !broken.empty())
        return broken;
    settings.form = chosen.form;
    if (chosen.preview)
        settings.preview = chosen.preview->empty()     ? previewstyle::colour
                           : *chosen.preview == "text" ? previewstyle::text
                                                       : previewstyle::play;
    const pixelform &form = settings.form;
    std::vector<std::string> besides;
    if (form.palettearray())
        besides.emplace_back("_palette");
    if (form.alphaplane() && form.alphaat == alphaplace::array)
        besides.emplace_back("_alpha");
    if (form.descriptor != descriptorkind::none)
        besides.emplace_back("_map");
    if (std::string error = declarationsfor(request.inputs, chosen, settings.declarations, besides);
        !error.empty())
        return error;
    for (declaration &declared : settings.declarations) {
        if (!chosen.type)
            declared.type = defaulttype(form);
        // the arrays beside the picture keep its type's qualifiers
        declared.alphatype =
            form.colournumbers() ? declared.qualifiers() + "unsigned char" : declared.type;
        if (!chosen.palettetype)
            declared.palettetype = declared.qualifiers() + "unsigned short";
    }
    return "";
}

std::string dumplisting(const std::vector<std::pair<std::string, std::string>> &options)
{
    for (const auto &option : options) {
        const dumpoption *row = dumpoptionnamed(option.first);
        if (row && row->listing)
            if (std::string listed = row->listing(option.second); !listed.empty())
                return listed;
    }
    return "";
}
