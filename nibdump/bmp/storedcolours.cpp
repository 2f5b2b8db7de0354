// nibdump: the rows of a true-colour bitmap, top row first, as colours.
#include "storedcolours.h"
#include "nibdump/input/refusals.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

// Turns the stored rows of a true-colour bitmap into rows of colours, top row first. The rows come
// either from a source through pieces, or from bytes already in memory, which holdstored can
// gather; whether pieces is set picks the path. Each nextrow call has nextstored find one stored
// row, then channels converts it into colours, a buffer the next call overwrites.
storedcolours::storedcolours(bytesource &source, const storedrows &rows, const channelmasks &masks)
    : wholerows(colourbits, rows.width), source(&source), rows(rows), channels(masks, rows.bits),
      pieces(std::make_unique<storedpieces>(source, rows))
{
}

storedcolours::storedcolours(std::vector<unsigned char> held, const storedrows &rows,
                             const channelmasks &masks)
    : wholerows(colourbits, rows.width), rows(rows), channels(masks, rows.bits),
      held(std::move(held))
{
}

bool storedcolours::nextstored(const unsigned char *&stored)
{
    if (!pieces) {
        if (row == rows.height)
            return false;
        // In a bottom-up picture of height 3, row 0 is stored row 2.
        const std::uint64_t storedrow = rows.topdown ? row : rows.height - 1 - row;
        stored = held.data() + storedrow * rows.stride();
        ++row;
        return true;
    }
    // A row wider than the source's block comes in pieces, gathered here.
    std::uint64_t first = 0;
    std::uint64_t y = 0;
    for (;;) {
        const unsigned char *piece = nullptr;
        const std::size_t count = pieces->next(piece, first, y);
        if (count == 0)
            return false;
        if (first == 0 && count == rows.rowbytes()) {
            stored = piece;
            return true;
        }
        // Changes the size only at the first piece, so later ones keep what is gathered. With
        // 10000 bytes a row, pieces at 0 and 6000 finish it once 6000 + 4000 is reached.
        gathered.resize(static_cast<std::size_t>(rows.rowbytes()));
        std::memcpy(gathered.data() + first, piece, count);
        if (first + count == rows.rowbytes()) {
            stored = gathered.data();
            return true;
        }
    }
}

bool storedcolours::nextrow(const unsigned char *&row)
{
    const unsigned char *stored = nullptr;
    if (!nextstored(stored))
        return false;
    colours.resize(static_cast<std::size_t>(rows.width * colourbytes)); // at the first row
    channels.read(stored, rows.width, colours.data());
    // The parameter hides the member row, which nextstored counts.
    row = colours.data();
    return true;
}

bool storedcolours::restart()
{
    row = 0;
    // Held rows need only the count reset.
    if (source)
        pieces = std::make_unique<storedpieces>(*source, rows);
    return true;
}

// Tells a failed read from the plain end of the rows, as nextrow returns false for both.
std::string storedcolours::refusal() const
{
    return pieces && pieces->failed() ? readerror : "";
}

capture holdstored(bytesource &source, const storedrows &rows, std::vector<unsigned char> &held)
{
    const std::uint64_t needed = rows.needed();
    held.clear();
    std::uint64_t have = 0;
    while (have < needed) {
        // Room grows only as bytes come, so a header's claim alone takes no memory.
        const std::uint64_t room = std::min(needed, std::max<std::uint64_t>(2 * have, 1U << 20));
        // Checked before the cast below could cut room short.
        if (room > held.max_size())
            return capture::nomemory;
        try {
            held.resize(static_cast<std::size_t>(room));
        } catch (const std::bad_alloc &) {
            return capture::nomemory;
        }
        // Room exceeds have here, so the read never asks for 0 bytes.
        const std::size_t got = source.read(held.data() + have, held.size() - have);
        if (got == 0)
            return capture::incomplete;
        have += got;
    }
    return capture::complete;
}
