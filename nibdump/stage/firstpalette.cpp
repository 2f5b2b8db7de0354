// nibdump: the palette of a true-colour picture, its colours in the order they first
// appear.
#include "firstpalette.h"

#include <vector>

void colourlookup::add(std::uint32_t key, unsigned int index)
{
    std::size_t slot = hash(key);
    while (keys[slot] != 0)
        slot = (slot + 1) % slots;
    keys[slot] = key;
    indices[slot] = static_cast<unsigned char>(index);
}

namespace {

// A colour of the picture, its key and where it first stands.
struct seen {
    colour shade;
    std::uint32_t key;
    std::uint64_t x, y;
};

} // namespace

bool makepalette(rowsource &rows, std::uint64_t width, unsigned int entries, firstpalette &made,
                 straycolour &stray)
{
    // The opaque colours in the order they appear, up to one more than may fit; then
    // only whether a transparent pixel comes, which takes one entry more.
    std::vector<seen> order;
    colourlookup found;
    bool transparent = false;
    std::uint32_t last = 0;
    const unsigned char *row = nullptr;
    for (std::uint64_t y = 0; rows.next(row); ++y) {
        if (order.size() > entries && transparent)
            continue; // the rows are still read whole, for their checks
        for (std::uint64_t x = 0; x < width; ++x) {
            const unsigned char *pixel = row + x * colourbytes;
            const std::uint32_t key = colourlookup::keyof(pixel);
            if (key == last)
                continue;
            last = key;
            if (key == colourlookup::transparentkey) {
                transparent = true;
            } else if (order.size() <= entries && found.find(key) < 0) {
                found.add(key, static_cast<unsigned int>(order.size()));
                order.push_back({{pixel[0], pixel[1], pixel[2]}, key, x, y});
            }
        }
    }
    if (!rows.refusal().empty())
        return false;

    const std::size_t room = entries - (transparent ? 1 : 0);
    if (order.size() > room) {
        stray = {true, order[room].shade, order[room].x, order[room].y};
        return true;
    }
    made = firstpalette();
    if (transparent) {
        made.colours.push_back(colour{});
        made.lookup.add(colourlookup::transparentkey, 0);
    }
    for (const seen &each : order) {
        made.lookup.add(each.key, static_cast<unsigned int>(made.colours.size()));
        made.colours.push_back(each.shade);
    }
    return true;
}
