// nibdump: a picture drawn in the terminal as the bytes of its text will show it.
#include "preview.h"
#include "colourlayout.h"
#include "nibdump/picture/colourformats.h"

#include <algorithm>

namespace {

// Draws a picture as terminal lines from arrays read back from its text. framearrays first picks
// out one frame's arrays in the order pixels, palette, alpha, which arraycolours expects;
// previewlines then builds an arraycolours over them and hands it to colourlines or textlines.
// Colour lines put two rows in one line of half blocks, text lines one row in each. previewheading
// needs the form alone, not the arrays.
const char *const upperhalf = "\xe2\x96\x80"; // U+2580, the cell's upper half
const char *const lowerhalf = "\xe2\x96\x84"; // U+2584, the cell's lower half
const char *const reset = "\x1b[0m";
const char *const defaultbehind = "\x1b[49m"; // the terminal's own background

// The escape that sets the colour in front (38) or behind (48).
std::string colourescape(int ground, const colour &shade)
{
    return "\x1b[" + std::to_string(ground) + ";2;" + std::to_string(shade.red) + ";" +
           std::to_string(shade.green) + ";" + std::to_string(shade.blue) + "m";
}

// The escapes that set the colours of a cell, whose upper pixel is upper and lower
// pixel lower (none for an odd last row), where they differ from those in force: the
// upper half in front and the lower behind; where one is transparent, the half of the
// other in front, the terminal's own background behind.
std::string cellescapes(const shownpixel &upper, const shownpixel *lower, std::string &front,
                        std::string &behind, const char *&glyph)
{
    std::string wanted[2];
    glyph = upperhalf;
    if (upper.visible) {
        wanted[0] = colourescape(38, upper.shade);
        // Without a lower row nothing is asked for behind: the line starts after a reset, so the
        // terminal's own background is already in force.
        wanted[1] = lower && lower->visible ? colourescape(48, lower->shade)
                    : lower                 ? defaultbehind
                                            : "";
    } else if (lower && lower->visible) {
        // A glyph can leave the terminal's background showing only behind it, so the visible lower
        // pixel has to be the one in front.
        glyph = lowerhalf;
        wanted[0] = colourescape(38, lower->shade);
        wanted[1] = defaultbehind;
    } else {
        // A blank shows no front colour, so wanted[0] stays empty and the front in force is kept
        // for a later cell.
        glyph = " ";
        wanted[1] = defaultbehind;
    }
    std::string escapes;
    // The assignment inside records the new escape as the one in force while appending it, so a
    // run of equal cells writes it once.
    if (!wanted[0].empty() && wanted[0] != front)
        escapes += front = wanted[0];
    if (!wanted[1].empty() && wanted[1] != behind)
        escapes += behind = wanted[1];
    return escapes;
}

std::vector<std::string> colourlines(geometry size, const arraycolours &pixels)
{
    std::vector<std::string> lines;
    const auto width = std::uint64_t{size.width};
    const auto height = std::uint64_t{size.height};
    // Steps by two rows: a height of 3 gives two lines, the second with no lower row.
    for (std::uint64_t y = 0; y < height; y += 2) {
        std::string line;
        // Empty again for each line, because the reset at a line's end drops both colours.
        std::string front, behind; // the escapes in force
        for (std::uint64_t x = 0; x < width; ++x) {
            const shownpixel upper = pixels.at(x, y);
            // The default pixel only fills the variable for an odd last row; cellescapes gets a
            // null pointer then and doesn't see it.
            const shownpixel lower = y + 1 < height ? pixels.at(x, y + 1) : shownpixel{};
            const char *glyph = upperhalf;
            line += cellescapes(upper, y + 1 < height ? &lower : nullptr, front, behind, glyph);
            line += glyph;
        }
        lines.push_back(line + reset);
    }
    return lines;
}

std::vector<std::string> textlines(geometry size, const pixelform &form, const arraycolours &pixels)
{
    const std::string ramp = form.bits == 1 && !form.colourpixels() ? " #" : " .:-=+*#%@";
    // a pixel's own colour is shown by its lightness, 0 to 255
    const unsigned int top = form.colourpixels() ? 255 : (1U << form.bits) - 1;
    const auto steps = static_cast<unsigned int>(ramp.size() - 1);
    std::vector<std::string> lines;
    const auto width = std::uint64_t{size.width};
    const auto height = std::uint64_t{size.height};
    for (std::uint64_t y = 0; y < height; ++y) {
        std::string line;
        for (std::uint64_t x = 0; x < width; ++x) {
            const shownpixel pixel = pixels.at(x, y);
            // Indices and levels are drawn by the number written, not by their palette's colour,
            // so an inverted picture shows inverted here.
            const unsigned int value =
                form.colourpixels() ? lightness(pixel.shade) : pixels.value(x, y);
            // Adding top / 2 rounds to the nearest step: value 8 of 15 on the ramp of ten gives (8
            // * 9 + 7) / 15 = 5, a '+'. The greatest value gives exactly steps, the last
            // character.
            line += pixel.visible ? ramp[(value * steps + top / 2) / top] : ' ';
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace

// A count of 0 means a picture without frames and leaves the frame's part out. frame counts from 0
// but is printed from 1, so frame 2 of 8 reads "frame 3 of 8".
std::string previewheading(const std::string &name, geometry size, const pixelform &form,
                           std::uint64_t frame, std::uint64_t count)
{
    std::string heading =
        name + ": " +
        (count > 0 ? "frame " + std::to_string(frame + 1) + " of " + std::to_string(count) + ", "
                   : "") +
        std::to_string(size.width) + " x " + std::to_string(size.height) + ", ";
    if (form.colourpixels())
        heading += std::string(colourformatof(form.pixelcolours).name) +
                   (form.swapbytes ? ", swapped bytes" : "") + (form.bytes ? ", bytes" : "");
    else if (form.alphamap)
        heading += "alpha " + std::to_string(form.alpha);
    else
        heading += std::to_string(form.bits) + (form.bits == 1 ? " bit" : " bits");
    if (form.pages)
        heading += ", pages";
    if (form.rowaligned && !form.alphamap)
        heading += ", row-aligned";
    if (form.lsbfirst)
        heading += ", lsb-first";
    if (form.tiles.any())
        heading +=
            ", tiles " + std::to_string(form.tiles.width) + "x" + std::to_string(form.tiles.height);
    if (form.invert && !form.colourrows())
        heading += ", inverted";
    if (form.palette != paletteformat::none)
        heading += form.palettefirst ? ", palette first" : ", palette";
    // An alpha plane in an array of its own gets its bits named but no word for its place.
    if (form.alpha > 0 && !form.alphamap)
        heading += ", alpha " + std::to_string(form.alpha) +
                   (form.alphaat == alphaplace::after  ? " after"
                    : form.alphaat == alphaplace::each ? " each"
                                                       : "");
    return heading;
}

std::vector<std::string> previewlines(geometry size, const pixelform &form,
                                      const std::vector<std::vector<std::uint32_t>> &arrays,
                                      previewstyle style)
{
    // Refers to the caller's arrays without copying them, which holds because the lines are
    // finished before this returns.
    const arraycolours pixels(arrays, size, form);
    if (style == previewstyle::text)
        return textlines(size, form, pixels);
    // Every style but text is drawn in colour here, play included.
    return colourlines(size, pixels);
}

std::vector<std::vector<std::uint32_t>>
framearrays(const std::vector<std::vector<std::uint32_t>> &arrays, std::uint64_t frame,
            std::uint64_t count, std::uint64_t entries, bool framed, const pixelform &form)
{
    // Declared outside the lambda, which returns a reference to it for an array that the text
    // lacks; such an array then counts as empty.
    const std::vector<std::uint32_t> none;
    const auto array = [&](std::uint64_t which) -> const std::vector<std::uint32_t> & {
        return which < arrays.size() ? arrays[static_cast<std::size_t>(which)] : none;
    };
    std::vector<std::vector<std::uint32_t>> shown;
    // The arrays already are those of one picture, with no size to leave out.
    if (!form.sizefirst && !framed) {
        shown = arrays;
        return shown;
    }
    std::uint64_t after = 1; // the arrays after the pixels'
    if (form.sizefirst) {
        const std::vector<std::uint32_t> &all = array(0);
        // Skips the size's two entries and the frames before: frame 2 with 8 entries each runs
        // from 18 to 26. Both ends are held to the array's size, so a short array gives a shorter
        // or empty frame instead of a range past its end.
        const std::uint64_t from = std::min<std::uint64_t>(2 + frame * entries, all.size());
        const std::uint64_t to = std::min<std::uint64_t>(from + entries, all.size());
        shown.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(from),
                           all.begin() + static_cast<std::ptrdiff_t>(to));
    } else {
        shown.push_back(array(frame));
        // Each frame has its own array here, so the shared ones start after count of them: with 3
        // frames the palette is array 3.
        after = count;
    }
    // Moves after past the palette, so that the alpha arrays are counted from the one behind it.
    if (form.palettearray())
        shown.push_back(array(after++));
    // With 3 frames and a palette, frame 1 takes its alpha from array 4 + 1 = 5.
    if (form.alphaplane() && form.alphaat == alphaplace::array)
        shown.push_back(array(after + (framed ? frame : 0)));
    return shown;
}
