// nibdump: grey levels with error diffusion.
#include "dither.h"

#include <algorithm>
#include <cstring>
#include <utility>

// Reduces lightness or colour channels to a few levels and passes what each pixel loses on to its
// neighbours. Both classes keep two rows of errors: errors for the row being made and below for
// the one after it, swapped when a row is done. ditheredrows turns palette indices into lightness
// through shade and gives a grey byte a pixel, while ditheredcolours dithers three channels
// separately and keeps alpha. Rows have to come in order, since each starts from the errors the
// one before left.
ditheredrows::ditheredrows(std::unique_ptr<rowsource> rows, geometry size,
                           const colourtable &colours, unsigned int bits, std::uint64_t frameheight)
    : rowsource(8), rows(std::move(rows)),
      gatherer(*this->rows), form{size.width, this->rows->bits()},
      rowsleft(std::uint64_t{size.height}), frameheight(frameheight),
      top(static_cast<int>((1U << bits) - 1))
{
    // Indices past the end of the palette get lightness 0, so the row loop needs no check against
    // the number of colours.
    for (std::size_t index = 0; index < shade.size(); ++index)
        shade[index] = static_cast<int>(index < colours.size() ? lightness(colours[index]) : 0);
}

namespace {

// The level of top levels nearest to wanted, a value with the errors diffused to it.
int nearestlevel(int wanted, int top)
{
    // Errors can push wanted outside 0 to 255, so the ends are clamped first. In between it
    // rounds: with top 3, wanted 100 gives (300 + 127) / 255 = 1.
    return wanted <= 0 ? 0 : wanted >= 255 ? top : (wanted * top + 127) / 255;
}

// Spreads error from column x (its slot x + 1 of 3 a column) of stride channels: 7/16
// right, 3/16 below left, 5/16 below, the rest below right.
void spread(int error, std::size_t slot, std::size_t stride, std::vector<int> &errors,
            std::vector<int> &below)
{
    const int right = error * 7 / 16;
    const int belowleft = error * 3 / 16;
    const int straightbelow = error * 5 / 16;
    errors[slot + stride] += right;
    below[slot - stride] += belowleft;
    below[slot] += straightbelow;
    // The last share is what remains after the divisions round, so no error is lost: 15 splits
    // into 6, 2 and 4, which leaves 3.
    below[slot + stride] += error - right - belowleft - straightbelow;
}

} // namespace

std::size_t ditheredrows::next(const unsigned char *&bytes)
{
    if (form.width == 0 || rowsleft == 0)
        return 0;
    --rowsleft;
    if (levels.empty()) { // made at the first row, not before the text is written
        gathered.resize(static_cast<std::size_t>(form.rowbytes()));
        levels.resize(static_cast<std::size_t>(form.width));
        // A spare slot at each end takes the errors spread past the row's edges, so spread needs
        // no edge cases; they are never read back.
        errors.resize(static_cast<std::size_t>(form.width) + 2);
        below.resize(static_cast<std::size_t>(form.width) + 2);
    }
    if (!gatherer.next(gathered))
        return 0;
    // Keeps one frame's errors out of the next: with frameheight 10, rows 0, 10 and 20 start from
    // zero. A frameheight of 0 skips the division and lets errors run through all rows.
    if (frameheight > 0 && rowsdone++ % frameheight == 0) // a frame's first row
        std::fill(errors.begin(), errors.end(), 0);
    const int step = 255 / top;
    for (std::size_t x = 0; x < levels.size(); ++x) {
        const unsigned int index = heldpixel(gathered.data(), x, form.bits);
        const int wanted = shade[index] + errors[x + 1];
        const int level = nearestlevel(wanted, top);
        spread(wanted - level * step, x + 1, 1, errors, below);
        levels[x] = static_cast<unsigned char>(level * step);
    }
    std::swap(errors, below);
    std::fill(below.begin(), below.end(), 0);
    bytes = levels.data();
    return levels.size();
}

ditheredcolours::ditheredcolours(std::unique_ptr<rowsource> rows, std::uint64_t width,
                                 const unsigned int (&channelbits)[3], std::uint64_t frameheight)
    : wholerows(colourbits, width), rows(std::move(rows)), width(width), frameheight(frameheight)
{
    for (int channel = 0; channel < 3; ++channel) {
        top[channel] = static_cast<int>((1U << channelbits[channel]) - 1);
        step[channel] = 255 / top[channel];
    }
}

bool ditheredcolours::restart()
{
    // An empty errors never matches the slots nextrow expects, so the next row allocates both
    // buffers again as zeros. Resetting rowsdone lines the count up with the first frame again.
    errors.clear();
    below.clear();
    rowsdone = 0;
    return rows->restart();
}

bool ditheredcolours::nextrow(const unsigned char *&row)
{
    const unsigned char *from = nullptr;
    if (!rows->next(from))
        return false;
    const std::size_t slots = 3 * (static_cast<std::size_t>(width) + 2);
    if (errors.size() != slots) { // at the first row
        dithered.resize(static_cast<std::size_t>(width) * colourbytes);
        errors.assign(slots, 0);
        below.assign(slots, 0);
    }
    if (frameheight > 0 && rowsdone++ % frameheight == 0) // a frame's first row
        std::fill(errors.begin(), errors.end(), 0);
    for (std::size_t x = 0; x < width; ++x) {
        const unsigned char *pixel = from + x * colourbytes;
        unsigned char *to = dithered.data() + x * colourbytes;
        for (std::size_t channel = 0; channel < 3; ++channel) {
            // The three channels lie side by side in a slot group, so a stride of 3 keeps each
            // channel's error within that channel.
            const std::size_t slot = 3 * (x + 1) + channel;
            const int wanted = pixel[channel] + errors[slot];
            const int level = nearestlevel(wanted, top[channel]);
            // the level stands for what the display shows of it: L 255 / (2^bits - 1)
            spread(wanted - level * 255 / top[channel], slot, 3, errors, below);
            // The byte holds the level in its high bits: with 5 bits the step is 8, and level 31
            // is written as 248, though its error is counted from 255.
            to[channel] = static_cast<unsigned char>(level * step[channel]);
        }
        to[3] = pixel[3];
    }
    std::swap(errors, below);
    std::fill(below.begin(), below.end(), 0);
    row = dithered.data();
    return true;
}
