// nibdump: a picture drawn in the terminal as the bytes of its text will show it.
#include "preview.h"
#include "layout.h"

#include <algorithm>

namespace {

// Draws a picture as terminal lines from the values in its arrays, not from the picture as it was
// read. previewlines looks up values through one arrayvalues and hands it to textlines, or to
// colourlines along with the table from valuecolours. Both take a negative side as 0.
// previewheading stands apart and needs only the name, size and form.
const char *const upperhalf = "\xe2\x96\x80"; // U+2580, the cell's upper half
const char *const reset = "\x1b[0m";

// The escape that sets the colour in front (38) or behind (48).
std::string colourescape(int ground, const colour &shade)
{
    return "\x1b[" + std::to_string(ground) + ";2;" + std::to_string(shade.red) + ";" +
           std::to_string(shade.green) + ";" + std::to_string(shade.blue) + "m";
}

// The colour of each value: its palette entry's, or a grey from black to white.
colourtable valuecolours(const pixelform &form,
                         const std::vector<std::vector<std::uint32_t>> &arrays)
{
    // With a palette the colours come out of the written arrays themselves, so the preview shows
    // what the text holds.
    if (form.palette != paletteformat::none)
        return palettecolours(arrays, form);
    return greyramp(form.bits);
}

std::vector<std::string> colourlines(geometry size, const arrayvalues &values,
                                     const colourtable &colours)
{
    std::vector<std::string> lines;
    const auto width = static_cast<std::uint64_t>(std::max(size.width, 0));
    const auto height = static_cast<std::uint64_t>(std::max(size.height, 0));
    // Each line of cells takes two rows: a height of 5 gives 3 lines, from rows 0, 2 and 4.
    for (std::uint64_t y = 0; y < height; y += 2) {
        std::string line;
        // Both start empty on each line, which no escape equals, so the first cell sets its
        // colours again after the reset that ended the line before.
        std::string front, behind; // the escapes in force
        for (std::uint64_t x = 0; x < width; ++x) {
            const std::string upper = colourescape(38, colours[values.at(x, y)]);
            if (upper != front)
                line += front = upper;
            // The last row of an odd height has none below it; no colour behind is set, and the
            // lower half stays as the reset left it.
            if (y + 1 < height) {
                const std::string lower = colourescape(48, colours[values.at(x, y + 1)]);
                if (lower != behind)
                    line += behind = lower;
            }
            line += upperhalf;
        }
        lines.push_back(line + reset);
    }
    return lines;
}

std::vector<std::string> textlines(geometry size, const pixelform &form, const arrayvalues &values)
{
    const std::string ramp = form.bits == 1 ? " #" : " .:-=+*#%@";
    const unsigned int top = (1U << form.bits) - 1;
    const auto steps = static_cast<unsigned int>(ramp.size() - 1);
    std::vector<std::string> lines;
    const auto width = static_cast<std::uint64_t>(std::max(size.width, 0));
    const auto height = static_cast<std::uint64_t>(std::max(size.height, 0));
    for (std::uint64_t y = 0; y < height; ++y) {
        std::string line;
        // Scales 0..top to 0..steps, top / 2 rounding to the nearest: a 4-bit 7 gives (7 * 9 + 7)
        // / 15 = 4, the '='. With 1 bit, top and steps are both 1 and the value is the position
        // itself.
        for (std::uint64_t x = 0; x < width; ++x)
            line += ramp[(values.at(x, y) * steps + top / 2) / top];
        lines.push_back(line);
    }
    return lines;
}

} // namespace

std::string previewheading(const std::string &name, geometry size, const pixelform &form)
{
    std::string heading = name + ": " + std::to_string(size.width) + " x " +
                          std::to_string(size.height) + ", " + std::to_string(form.bits) +
                          (form.bits == 1 ? " bit" : " bits");
    if (form.pages)
        heading += ", pages";
    if (form.rowaligned)
        heading += ", row-aligned";
    if (form.lsbfirst)
        heading += ", lsb-first";
    if (form.tiles.any())
        heading +=
            ", tiles " + std::to_string(form.tiles.width) + "x" + std::to_string(form.tiles.height);
    if (form.invert)
        heading += ", inverted";
    if (form.palette != paletteformat::none)
        heading += form.palettefirst ? ", palette first" : ", palette";
    return heading;
}

std::vector<std::string> previewlines(geometry size, const pixelform &form,
                                      const std::vector<std::vector<std::uint32_t>> &arrays,
                                      previewstyle style)
{
    static const std::vector<std::uint32_t> none;
    // Pixel values are looked up in the first array alone, or in an empty one if there are no
    // arrays; the colour style also passes the whole list on for the palette.
    const arrayvalues values(arrays.empty() ? none : arrays[0], size, form);
    if (style == previewstyle::text)
        return textlines(size, form, values);
    return colourlines(size, values, valuecolours(form, arrays));
}
