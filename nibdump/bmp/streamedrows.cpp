// nibdump: uncompressed rows in a file of known size, read top row first with
// positioned reads a block at a time (from the pixel array's end backwards for rows
// stored bottom row first) and handed on as held rows.
#include "streamedrows.h"

#include <algorithm>

storedpieces::storedpieces(bytesource &source, const storedrows &rows)
    : source(source), rows(rows), stride(rows.stride()), rowbytes(rows.rowbytes()),
      blocksize(std::max<std::size_t>(source.blockbytes() / 8 * 8, 8)), block(blocksize),
      perblock(rowbytes <= blocksize ? 1 + (blocksize - rowbytes) / stride : 0)
{
}

std::size_t storedpieces::next(const unsigned char *&stored, std::uint64_t &first, std::uint64_t &y)
{
    if (readfailed || row == rows.height)
        return 0;
    if (perblock == 0) { // a row wider than the block, a piece at a time
        const std::uint64_t storedrow = rows.topdown ? row : rows.height - 1 - row;
        const auto count =
            static_cast<std::size_t>(std::min<std::uint64_t>(blocksize, rowbytes - rowfirst));
        blockbytes = source.readinto(block, rows.offset + storedrow * stride + rowfirst, count);
        if (!blockbytes) {
            readfailed = true;
            return 0;
        }
        stored = blockbytes;
        first = rowfirst;
        y = row;
        rowfirst += count;
        if (rowfirst == rowbytes) {
            rowfirst = 0;
            ++row;
        }
        return count;
    }
    if (taken == inblock) { // the next block's rows, which lie together in the order stored
        const std::uint64_t count = std::min(perblock, rows.height - row);
        const std::uint64_t lowest = rows.topdown ? row : rows.height - row - count;
        blockbytes = source.readinto(block, rows.offset + lowest * stride,
                                     static_cast<std::size_t>((count - 1) * stride + rowbytes));
        if (!blockbytes) {
            readfailed = true;
            return 0;
        }
        inblock = count;
        taken = 0;
    }
    stored = blockbytes + (rows.topdown ? taken : inblock - 1 - taken) * stride;
    ++taken;
    first = 0;
    y = row++;
    return static_cast<std::size_t>(rowbytes);
}

capture checkstreamed(bytesource &source, const storedrows &rows, unsigned int fitbits,
                      strayindex &stray)
{
    const indexcheck check(rows.bits, fitbits, rows.width);
    if (!check.needed())
        return capture::complete;
    storedpieces pieces(source, rows);
    const unsigned char *stored = nullptr;
    std::uint64_t first = 0;
    std::uint64_t y = 0;
    while (!stray.found) {
        const std::size_t count = pieces.next(stored, first, y);
        if (count == 0)
            break;
        check.note(stored, first, count, static_cast<std::int64_t>(y), stray);
    }
    return pieces.failed() ? capture::incomplete : capture::complete;
}

streamedrows::streamedrows(bytesource &source, const storedrows &rows, unsigned int heldbits,
                           unsigned int fitbits)
    : rowsource(heldbits), pieces(source, rows), convert(converterfor(rows.bits, heldbits)),
      check(rows.bits, fitbits, rows.width), heldrow(heldform{rows.width, heldbits}.rowbytes()),
      chunk(sizeof converted / 4 * rows.bits)
{
}

std::size_t streamedrows::next(const unsigned char *&bytes)
{
    std::uint64_t y = 0;
    if (!convert) { // the stored rows are held rows already
        const std::size_t count = pieces.next(bytes, first, y);
        if (!check.fits(bytes, first, count)) {
            changed = true; // since the check: the file was rewritten under the reading
            return 0;
        }
        return count;
    }
    for (;;) {
        if (done == piecelength) {
            piecelength = pieces.next(piece, first, y);
            done = 0;
            if (piecelength == 0)
                return 0;
        }
        const std::size_t length = std::min(chunk, piecelength - done);
        if (!check.fits(piece + done, first + done, length)) {
            changed = true; // since the check: the file was rewritten under the reading
            return 0;
        }
        convert(piece + done, 0, length, converted);
        const unsigned int bits = pieces.stored().bits;
        const std::uint64_t from = heldbytes(first + done, bits, 4);
        const std::uint64_t to = std::min(heldbytes(first + done + length, bits, 4), heldrow);
        done += length;
        if (to > from) {
            bytes = converted;
            return static_cast<std::size_t>(to - from);
        }
    }
}
