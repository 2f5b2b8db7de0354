// nibdump: the bitmap's colour table, between the information header and the pixel
// array.
#include "colours.h"

#include <algorithm>
#include <vector>

// Finds which bytes of the file hold whole palette entries, then reads them and turns each from
// blue, green, red into red, green, blue. colourplacefor only does arithmetic on the header, and
// readcolours follows its result. The count returned includes the gap skipped after the headers,
// so a caller can keep track of its place in the file.
colourplace colourplacefor(const bitmapheader &header)
{
    colourplace place;
    place.start = 14 + std::uint64_t{header.infosize};
    place.entrysize = header.infosize == 12 ? 3 : 4;
    const std::uint64_t most = std::uint64_t{1} << header.bitsperpixel;
    const std::uint64_t entries =
        header.coloursused == 0 ? most : std::min<std::uint64_t>(header.coloursused, most);
    const auto offset = static_cast<std::uint64_t>(std::max(header.offset, 0));
    const std::uint64_t room = offset > place.start ? offset - place.start : 0;
    // Whole entries only: 10 bytes of room hold three 3-byte entries, so 9.
    place.bytes = std::min(entries, room / place.entrysize) * place.entrysize;
    return place;
}

std::uint64_t readcolours(bytesource &source, const bitmapheader &header, std::uint64_t headerend,
                          colourtable &colours)
{
    colours.clear();
    const colourplace place = colourplacefor(header);
    if (place.bytes == 0 || place.start < headerend || !source.skip(place.start - headerend))
        return 0;
    std::vector<unsigned char> table(static_cast<std::size_t>(place.bytes));
    const std::size_t got = source.read(table.data(), table.size());
    // A last entry cut by the file's end is dropped, though its bytes still count as taken.
    for (std::size_t at = 0; at + place.entrysize <= got; at += place.entrysize)
        colours.push_back({table[at + 2], table[at + 1], table[at]});
    return place.start - headerend + got;
}
