// nibdump: rows of colours handed on as held rows of indices or of lightness.
#include "colourrows.h"

#include "nibdump/input/refusals.h"

#include <utility>

// Turns rows of colour pixels into rows of palette indices or of lightness, one row for each call
// of next, and points the caller at a buffer that the following call overwrites. indexedcolours
// looks colours up in a finished palette and stops for good at one it lacks, while growingpalette
// fills its table as it goes, so the table is complete only after the last row. Both remember the
// last key, so that a run of one colour costs a single lookup. A return of 0 can mean the end or a
// failure, which failed() tells apart.
indexedcolours::indexedcolours(std::unique_ptr<scanlines> rows, std::uint64_t width,
                               unsigned int heldbits, const colourlookup &lookup)
    : rowsource(heldbits), rows(std::move(rows)), width(width), lookup(lookup)
{
}

std::size_t indexedcolours::next(const unsigned char *&bytes)
{
    const unsigned char *row = nullptr;
    if (changed || !rows->next(row))
        return 0;
    held.resize(static_cast<std::size_t>(rowbytesfor(width, bits()))); // at the first row
    std::uint32_t lastkey = 0;
    unsigned int index = 0;
    for (std::uint64_t x = 0; x < width; ++x) {
        const std::uint32_t key = colourlookup::keyof(row + x * colourbytes);
        if (key != lastkey) {
            const int found = lookup.find(key);
            if (found < 0) {
                changed = true; // the file changed since its palette was made
                return 0;
            }
            index = static_cast<unsigned int>(found);
            lastkey = key;
        }
        // Below 8 bits two pixels share a byte, the left one in the high half: indices 3 and 10
        // give 0x30, then 0x3A. The even pixel assigns the whole byte, which clears what the
        // previous row left there, and an odd width leaves the last low half 0.
        if (bits() == 8)
            held[x] = static_cast<unsigned char>(index);
        else if (x % 2 == 0)
            held[x / 2] = static_cast<unsigned char>(index << 4);
        else
            held[x / 2] = static_cast<unsigned char>(held[x / 2] | index);
    }
    bytes = held.data();
    return held.size();
}

growingpalette::growingpalette(std::unique_ptr<scanlines> rows, std::uint64_t width,
                               unsigned int heldbits, unsigned int valuebits, colourtable &colours)
    : rowsource(heldbits), rows(std::move(rows)), width(width), valuebits(valuebits),
      colours(colours)
{
    // Entries left by the caller would take up room in the palette without having a key in lookup.
    this->colours.clear();
}

std::size_t growingpalette::next(const unsigned char *&bytes)
{
    const unsigned char *row = nullptr;
    // Once a colour has been refused no more rows are read, so stray keeps the first refusal.
    if (!stray.empty() || !rows->next(row))
        return 0;
    held.resize(static_cast<std::size_t>(rowbytesfor(width, bits()))); // at the first row
    std::uint32_t lastkey = 0;
    unsigned int index = 0;
    for (std::uint64_t x = 0; x < width; ++x) {
        const unsigned char *pixel = row + x * colourbytes;
        const std::uint32_t key = colourlookup::keyof(pixel);
        if (key != lastkey) {
            int found = lookup.find(key);
            if (found < 0) {
                const colour shade{pixel[0], pixel[1], pixel[2]};
                // Only a new colour can meet the limit: with valuebits 4, sixteen colours fit and
                // the seventeenth is refused, while known ones still pass.
                if (colours.size() == std::size_t{1} << valuebits) {
                    stray = morecolours(valuebits, shade, x, y);
                    return 0;
                }
                found = static_cast<int>(colours.size());
                // The size before push_back is the position shade is about to get, so the key and
                // the table agree.
                lookup.add(key, static_cast<unsigned int>(colours.size()));
                colours.push_back(shade);
            }
            index = static_cast<unsigned int>(found);
            lastkey = key;
        }
        if (bits() == 8)
            held[x] = static_cast<unsigned char>(index);
        else if (x % 2 == 0)
            held[x / 2] = static_cast<unsigned char>(index << 4);
        else
            held[x / 2] = static_cast<unsigned char>(held[x / 2] | index);
    }
    ++y;
    bytes = held.data();
    return held.size();
}

lightnessrows::lightnessrows(std::unique_ptr<scanlines> rows, std::uint64_t width)
    : rowsource(8), rows(std::move(rows)), width(width)
{
}

std::size_t lightnessrows::next(const unsigned char *&bytes)
{
    const unsigned char *row = nullptr;
    if (!rows->next(row))
        return 0;
    held.resize(static_cast<std::size_t>(width)); // at the first row
    for (std::size_t x = 0; x < held.size(); ++x) {
        const unsigned char *pixel = row + x * colourbytes;
        // Alpha under opaquealpha counts as transparent and gives 0, whatever colour the pixel
        // holds.
        held[x] = pixel[3] < opaquealpha
                      ? 0
                      : static_cast<unsigned char>(lightness({pixel[0], pixel[1], pixel[2]}));
    }
    bytes = held.data();
    return held.size();
}
