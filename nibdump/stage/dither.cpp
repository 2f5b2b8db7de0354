// nibdump: grey levels with error diffusion.
#include "dither.h"

#include <algorithm>
#include <cstring>
#include <utility>

ditheredrows::ditheredrows(std::unique_ptr<rowsource> rows, geometry size,
                           const colourtable &colours, unsigned int bits)
    : rowsource(8), rows(std::move(rows)), form(heldformfor(size.width, this->rows->bits())),
      rowsleft(static_cast<std::uint64_t>(std::max(size.height, 0))),
      top(static_cast<int>((1U << bits) - 1))
{
    for (std::size_t index = 0; index < shade.size(); ++index)
        shade[index] = static_cast<int>(index < colours.size() ? lightness(colours[index]) : 0);
}

bool ditheredrows::gather()
{
    std::size_t have = 0;
    while (have < gathered.size()) {
        if (pieceleft == 0 && (pieceleft = rows->next(piece)) == 0)
            return false;
        const std::size_t taken = std::min(pieceleft, gathered.size() - have);
        std::memcpy(gathered.data() + have, piece, taken);
        have += taken;
        piece += taken; // a piece may run on into the next row
        pieceleft -= taken;
    }
    return true;
}

std::size_t ditheredrows::next(const unsigned char *&bytes)
{
    if (form.width == 0 || rowsleft == 0)
        return 0;
    --rowsleft;
    if (levels.empty()) { // made at the first row, not before the text is written
        gathered.resize(static_cast<std::size_t>(form.rowbytes()));
        levels.resize(static_cast<std::size_t>(form.width));
        errors.resize(static_cast<std::size_t>(form.width) + 2);
        below.resize(static_cast<std::size_t>(form.width) + 2);
    }
    if (!gather())
        return 0;
    const int step = 255 / top;
    for (std::size_t x = 0; x < levels.size(); ++x) {
        const unsigned int index = heldpixel(gathered.data(), x, form.bits);
        const int wanted = shade[index] + errors[x + 1];
        const int level = wanted <= 0 ? 0 : wanted >= 255 ? top : (wanted * top + 127) / 255;
        const int error = wanted - level * step;
        const int right = error * 7 / 16;
        const int belowleft = error * 3 / 16;
        const int straightbelow = error * 5 / 16;
        errors[x + 2] += right;
        below[x] += belowleft;
        below[x + 1] += straightbelow;
        below[x + 2] += error - right - belowleft - straightbelow;
        levels[x] = static_cast<unsigned char>(level * step);
    }
    std::swap(errors, below);
    std::fill(below.begin(), below.end(), 0);
    bytes = levels.data();
    return levels.size();
}
