// nibdump: where each pixel's value stands in the bytes of a picture's array.
#include "layout.h"
#include "nibdump/picture/colourformats.h"

arrayvalues::arrayvalues(const std::vector<std::uint32_t> &entries, geometry size,
                         const pixelform &form)
    : entries(entries), size(size), form(form)
{
    if (form.palettefirst)
        first = (std::uint64_t{1} << form.bits) * colourformatof(form.palette).entries;
}

std::uint64_t arrayvalues::bitof(std::uint64_t x, std::uint64_t y) const
{
    const auto width = static_cast<std::uint64_t>(size.width);
    const unsigned int bits = form.bits;
    if (form.tiles.any()) {
        const std::uint64_t tilewidth = form.tiles.width;
        const std::uint64_t tileheight = form.tiles.height;
        const std::uint64_t tile = y / tileheight * (width / tilewidth) + x / tilewidth;
        const std::uint64_t tx = x % tilewidth;
        const std::uint64_t ty = y % tileheight;
        if (form.pages) // each tile its pages of 8 rows, a byte a column
            return 8 * (tile * tileheight / 8 * tilewidth + ty / 8 * tilewidth + tx) + ty % 8;
        const std::uint64_t rowbytes = tilewidth * bits / 8;
        return 8 * (tile * tileheight * rowbytes + ty * rowbytes) + tx * bits;
    }
    if (form.pages)
        return 8 * (y / 8 * width + x) + y % 8;
    if (form.rowaligned)
        return 8 * (y * rowbytesfor(width, bits)) + x * bits;
    return (y * width + x) * bits;
}

unsigned int arrayvalues::at(std::uint64_t x, std::uint64_t y) const
{
    const std::uint64_t bit = bitof(x, y);
    const std::uint64_t index = first + bit / 8;
    if (index >= entries.size())
        return 0;
    const std::uint32_t byte = entries[static_cast<std::size_t>(index)];
    const unsigned int within = static_cast<unsigned int>(bit % 8);
    if (form.pages) // a page's lowest bit is its top row
        return byte >> within & 1;
    const unsigned int mask = (1U << form.bits) - 1;
    if (form.lsbfirst)
        return byte >> within & mask;
    return byte >> (8 - form.bits - within) & mask;
}

colourtable palettecolours(const std::vector<std::vector<std::uint32_t>> &arrays,
                           const pixelform &form)
{
    const std::size_t count = std::size_t{1} << form.bits;
    colourtable colours(count);
    if (form.palette == paletteformat::none)
        return colours;
    const std::size_t which = form.palettefirst ? 0 : 1;
    if (arrays.size() <= which)
        return colours;
    const std::vector<std::uint32_t> &entries = arrays[which];
    const colourformat &format = colourformatof(form.palette);
    for (std::size_t v = 0; v < count && (v + 1) * format.entries <= entries.size(); ++v)
        colours[v] = format.decode(entries.data() + v * format.entries);
    return colours;
}
