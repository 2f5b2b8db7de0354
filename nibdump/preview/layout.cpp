// nibdump: where each pixel's value stands in the bytes of a picture's array.
#include "layout.h"
#include "nibdump/picture/colourformats.h"
#include "nibdump/write/layouts.h"

// Reads pixel values and palette colours back from array entries that hold a byte each. pixelbit
// gives a pixel's bit by the form's layout, and at() turns it into an entry and a shift, past a
// leading palette if there is one. The entries are held by reference and must outlive the object.
arrayvalues::arrayvalues(const std::vector<std::uint32_t> &entries, geometry size,
                         const pixelform &form)
    : entries(entries), size(size), form(form), laid(layoutof(form))
{
    // With 2 bits and a format of 4 entries a colour, the pixels start at entry 4 * 4 = 16.
    if (form.palettefirst)
        first = (std::uint64_t{1} << form.bits) * colourformatof(form.palette).entries;
}

unsigned int arrayvalues::at(std::uint64_t x, std::uint64_t y) const
{
    const std::uint64_t bit = pixelbit(laid, x, y, size.width, form);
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
    // For 2 bits starting at bit 2 of the byte, the shift is 8 - 2 - 2 = 4.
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
    // Stops at the last whole colour; values beyond it keep the table's initial colour.
    for (std::size_t v = 0; v < count && (v + 1) * format.entries <= entries.size(); ++v)
        colours[v] = format.decode(entries.data() + v * format.entries);
    return colours;
}
