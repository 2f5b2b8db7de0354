// nibdump: pixels cut into tiles, written tile by tile, and the pictures that can't be
// cut into them.
#include "tiles.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

tileorder::tileorder(bytesink &to, std::size_t linebytes, std::size_t tilebytes,
                     std::size_t linesabove)
    : to(to), linebytes(linebytes), tilebytes(tilebytes), linesabove(linesabove),
      ordered(std::max<std::size_t>(tilebytes, 4096))
{
}

void tileorder::put(const unsigned char *bytes, std::size_t count)
{
    if (count == 0)
        return;
    if (band.empty()) // at the first bytes: a picture of no rows holds no band
        band.resize(linebytes * linesabove);
    while (count > 0) {
        const std::size_t taken = std::min(count, band.size() - filled);
        std::memcpy(band.data() + filled, bytes, taken);
        filled += taken;
        bytes += taken;
        count -= taken;
        if (filled == band.size())
            putband();
    }
}

namespace {

// Copies the size bytes of a tile's line from each of lines lines, linebytes apart, to
// to; size a constant where the compiler can move them in one.
template <std::size_t size>
unsigned char *gather(unsigned char *to, const unsigned char *from, std::size_t linebytes,
                      std::size_t lines)
{
    for (std::size_t line = 0; line < lines; ++line, to += size, from += linebytes)
        std::memcpy(to, from, size);
    return to;
}

unsigned char *gather(unsigned char *to, const unsigned char *from, std::size_t size,
                      std::size_t linebytes, std::size_t lines)
{
    switch (size) {
    case 1:
        return gather<1>(to, from, linebytes, lines);
    case 2:
        return gather<2>(to, from, linebytes, lines);
    case 4:
        return gather<4>(to, from, linebytes, lines);
    case 8:
        return gather<8>(to, from, linebytes, lines);
    default:
        for (std::size_t line = 0; line < lines; ++line, to += size, from += linebytes)
            std::memcpy(to, from, size);
        return to;
    }
}

} // namespace

void tileorder::putband()
{
    std::size_t used = 0; // bytes of ordered
    for (std::size_t left = 0; left < linebytes; left += tilebytes)
        for (std::size_t line = 0; line < linesabove;) {
            if (used + tilebytes > ordered.size()) {
                to.put(ordered.data(), used);
                used = 0;
            }
            const std::size_t lines =
                std::min(linesabove - line, (ordered.size() - used) / tilebytes);
            gather(ordered.data() + used, band.data() + line * linebytes + left, tilebytes,
                   linebytes, lines);
            used += lines * tilebytes;
            line += lines;
        }
    to.put(ordered.data(), used);
    filled = 0;
}

std::string tilerefusal(geometry size, const pixelform &form)
{
    const tilesize &tiles = form.tiles;
    if (!tiles.any() || (static_cast<std::uint64_t>(size.width) % tiles.width == 0 &&
                         static_cast<std::uint64_t>(size.height) % tiles.height == 0))
        return "";
    return "Picture of " + std::to_string(size.width) + " x " + std::to_string(size.height) +
           " pixels is not a whole number of " + std::to_string(tiles.width) + " x " +
           std::to_string(tiles.height) + " tiles";
}
