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

void tileorder::putband()
{
    std::size_t count = 0; // bytes in ordered
    for (std::size_t left = 0; left < linebytes; left += tilebytes)
        for (std::size_t line = 0; line < linesabove; ++line) {
            if (count + tilebytes > ordered.size()) {
                to.put(ordered.data(), count);
                count = 0;
            }
            std::memcpy(ordered.data() + count, band.data() + line * linebytes + left, tilebytes);
            count += tilebytes;
        }
    to.put(ordered.data(), count);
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
