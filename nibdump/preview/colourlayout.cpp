// nibdump: what a preview shows of each pixel, read back from a text's arrays.
#include "colourlayout.h"
#include "nibdump/picture/colourformats.h"

namespace {

// Turns the arrays read back from a text into a colour and a visibility for each pixel. The
// constructor settles once where colours and alpha levels lie; at() then asks colourat and
// visibleat, which both find a pixel of its own colour through entryof. Reads past an array's end
// give 0, so a short text still draws. The object keeps references into the arrays, which must
// outlive it.
const std::vector<std::uint32_t> noentries;

// Returns a reference that the caller keeps, so the stand-by for no arrays is a constant of the
// file and not a local.
const std::vector<std::uint32_t> &firstarray(const std::vector<std::vector<std::uint32_t>> &arrays)
{
    return arrays.empty() ? noentries : arrays[0];
}

// The entries of the pixel's colour, or 0 past the entries' end.
std::uint32_t entry(const std::vector<std::uint32_t> &entries, std::uint64_t at)
{
    return at < entries.size() ? entries[static_cast<std::size_t>(at)] : 0;
}

} // namespace

arraycolours::arraycolours(const std::vector<std::vector<std::uint32_t>> &arrays, geometry size,
                           const pixelform &form)
    : entries(firstarray(arrays)), size(size), form(form), values(entries, size, form)
{
    if (form.colourpixels()) {
        const colourformat &format = colourformatof(form.pixelcolours);
        pixelentries = form.bytes ? format.bytes() : format.entries;
        // The alpha follows the colour's entries, so it widens the step from pixel to pixel;
        // visibleat reads it as the last entry.
        if (form.alpha > 0 && form.alphaat == alphaplace::each)
            ++pixelentries;
    } else {
        valuecolours = form.palette != paletteformat::none ? palettecolours(arrays, form)
                                                           : greyramp(form.bits);
    }
    // No plane of alpha levels to find: alphas stays null.
    if (form.alpha == 0 || form.alphamap || form.alphaat == alphaplace::each)
        return;
    const auto width = std::uint64_t{size.width};
    const auto height = std::uint64_t{size.height};
    const std::uint64_t planebytes = rowbytesfor(width, form.alpha) * height;
    if (form.alphaat == alphaplace::after) {
        alphas = &entries;
        // The plane is found from the array's end: of 40 entries with a plane of 8, it starts at
        // 32.
        alphafirst = entries.size() > planebytes ? entries.size() - planebytes : 0;
    } else {
        // A palette's own array stands between the pixels' and the alpha's, the order framearrays
        // keeps too.
        const std::size_t which = form.palettearray() ? 2 : 1;
        alphas = arrays.size() > which ? &arrays[which] : &noentries;
    }
}

std::uint64_t arraycolours::entryof(std::uint64_t x, std::uint64_t y) const
{
    const auto width = static_cast<std::uint64_t>(size.width);
    if (!form.tiles.any())
        return (y * width + x) * pixelentries;
    const std::uint64_t tilewidth = form.tiles.width, tileheight = form.tiles.height;
    // Tiles follow one another row by row, each whole. At width 16 with 8 x 8 tiles, pixel (10, 9)
    // is in tile 1 * 2 + 1 = 3, so it is pixel 3 * 64 + 1 * 8 + 2 = 202 of the array.
    const std::uint64_t tile = y / tileheight * (width / tilewidth) + x / tilewidth;
    return (tile * tilewidth * tileheight + y % tileheight * tilewidth + x % tilewidth) *
           pixelentries;
}

colour arraycolours::colourat(std::uint64_t x, std::uint64_t y) const
{
    if (!form.colourpixels())
        return valuecolours[values.at(x, y)];
    const colourformat &format = colourformatof(form.pixelcolours);
    const std::uint64_t start = entryof(x, y);
    std::uint32_t colourentries[4] = {};
    if (format.entrybits == 16) {
        std::uint32_t word = entry(entries, start);
        if (form.bytes) // low byte first
            word = entry(entries, start) | entry(entries, start + 1) << 8;
        // Undoes the swap after the bytes are joined: bytes 0x34, 0x12 make 0x1234, then 0x3412.
        if (form.swapbytes)
            word = (word & 0xFFU) << 8 | (word >> 8 & 0xFFU);
        colourentries[0] = word;
    } else {
        for (unsigned int i = 0; i < format.entries; ++i)
            colourentries[i] = entry(entries, start + i);
    }
    return format.decode(colourentries);
}

bool arraycolours::visibleat(std::uint64_t x, std::uint64_t y) const
{
    if (form.colourpixels() && form.alpha == 0) {
        const colourformat &format = colourformatof(form.pixelcolours);
        // A negative alphaentry marks a format without alpha, whose pixels all show.
        return format.alphaentry < 0 ||
               entry(entries, entryof(x, y) + static_cast<unsigned int>(format.alphaentry)) >=
                   opaquealpha;
    }
    if (form.alphaat == alphaplace::each && form.alpha > 0)
        return entry(entries, entryof(x, y) + pixelentries - 1) >= opaquealpha;
    if (!alphas)
        return true;
    const auto width = static_cast<std::uint64_t>(size.width);
    const std::uint64_t bit = 8 * (y * rowbytesfor(width, form.alpha)) + x * form.alpha;
    const unsigned int top = (1U << form.alpha) - 1;
    const unsigned int level =
        entry(*alphas, alphafirst + bit / 8) >> (8 - form.alpha - bit % 8) & top;
    // Scales by multiplying both sides, so no division rounds: level 2 of 3 compares 510 with 3 *
    // opaquealpha.
    return level * 255 >= opaquealpha * top;
}

shownpixel arraycolours::at(std::uint64_t x, std::uint64_t y) const
{
    return {colourat(x, y), visibleat(x, y)};
}
