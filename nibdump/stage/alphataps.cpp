// nibdump: the alpha of a picture's pixels taken as its rows are handed on.
#include "alphataps.h"

#include <algorithm>
#include <utility>

// The base takes rows->bits() before the pointer is moved from, and form then asks the base; cuts
// is built from form, so their declaration order matters.
alphatap::alphatap(std::unique_ptr<rowsource> rows, std::uint64_t width,
                   std::vector<unsigned char> alphas, alphaplane &plane)
    : rowsource(rows->bits()), rows(std::move(rows)), form{width, bits()}, cuts(form),
      alphas(std::move(alphas)), plane(plane)
{
    // With 256 entries, no byte that addindices looks up can fall outside.
    this->alphas.resize(256, 255); // the row grows as its pixels come, never to a claimed width
}

std::size_t alphatap::next(const unsigned char *&bytes)
{
    const std::size_t count = rows->next(bytes);
    if (colours()) { // a whole row a piece
        if (count > 0)
            plane.addrow(bytes + 3, colourbytes);
        return count;
    }
    if (form.rowbytes() > 0)
        addindices(bytes, count);
    return count;
}

void alphatap::addindices(const unsigned char *piece, std::size_t count)
{
    for (std::size_t left = count; left > 0;) {
        const rowcuts::cut cut = cuts.next(left);
        for (std::size_t i = 0; i < cut.taken; ++i) {
            if (form.bits == 8) {
                row.push_back(alphas[piece[i]]);
                continue;
            }
            // The last byte of an odd width holds one pixel: 3 pixels in 2 bytes give 3 alphas,
            // and the spare nibble is left out.
            row.push_back(alphas[leftpixel(piece[i])]);
            if (!(cut.single() && i == cut.whole))
                row.push_back(alphas[rightpixel(piece[i])]);
        }
        // A piece may stop inside a row, so the alphas so far wait in row for the next call.
        if (cut.rowend) {
            plane.addrow(row.data(), 1);
            row.clear();
        }
        piece += cut.taken;
        left -= cut.taken;
    }
}

bool alphatap::restart()
{
    // Without this the second reading's levels would follow the first's.
    plane.clear();
    return rows->restart();
}

alphalevelrows::alphalevelrows(std::unique_ptr<rowsource> rows, std::uint64_t width,
                               unsigned int bits)
    : rowsource(8), rows(std::move(rows)), width(width), bits(bits)
{
}

std::size_t alphalevelrows::next(const unsigned char *&bytes)
{
    const unsigned char *row = nullptr;
    // The end and a failed read both give 0; failed() tells them apart.
    if (!rows->next(row))
        return 0;
    held.resize(static_cast<std::size_t>(width)); // at the first row
    for (std::size_t x = 0; x < held.size(); ++x)
        held[x] = static_cast<unsigned char>(alphalevel(row[x * colourbytes + 3], bits));
    bytes = held.data();
    return held.size();
}

void tapalpha(picture &read, unsigned int bits)
{
    const auto width = std::uint64_t{read.size.width};
    // alphatap keeps a reference to the plane, so it is made first and must last while read.rows
    // is read.
    read.alpha = std::make_unique<alphaplane>(width, bits);
    read.rows = std::make_unique<alphatap>(std::move(read.rows), width, read.alphas, *read.alpha);
}
