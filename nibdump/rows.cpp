// nibdump: uncompressed rows in a file of known size, read top row first with
// positioned reads a block at a time (from the pixel array's end backwards for rows
// stored bottom row first) and turned into entries as they come.
#include "nibdump.h"

#include <algorithm>
#include <memory>

namespace {

// Reads the rows top row first, by positioned reads of a block at a time, and hands
// each row, or each piece of a row wider than the block, to take(stored, first, count,
// y): count bytes from byte first of row y, counted from the top. Pieces start at a
// multiple of 8 bytes, so that they turn into whole bytes of 4-bit pixels. Stops early
// where take gives false. False if a read fails.
template <typename rowtaker> bool eachrow(bytesource &source, const storedrows &rows, rowtaker take)
{
    const std::uint64_t stride = rows.stride();
    const std::uint64_t rowbytes = rows.rowbytes();
    const std::size_t blocksize = std::max<std::size_t>(source.blockbytes() / 8 * 8, 8);
    const std::unique_ptr<unsigned char[]> block(new unsigned char[blocksize]);
    // Rows wider than the block are read a piece at a time.
    const std::uint64_t perblock = rowbytes <= blocksize ? 1 + (blocksize - rowbytes) / stride : 0;
    for (std::uint64_t y = 0; y < rows.height;) {
        if (perblock == 0) {
            const std::uint64_t stored = rows.topdown ? y : rows.height - 1 - y;
            const std::uint64_t rowat = rows.offset + stored * stride;
            for (std::uint64_t first = 0; first < rowbytes; first += blocksize) {
                const auto count =
                    static_cast<std::size_t>(std::min<std::uint64_t>(blocksize, rowbytes - first));
                if (!source.readat(rowat + first, block.get(), count))
                    return false;
                if (!take(block.get(), first, count, y))
                    return true;
            }
            ++y;
            continue;
        }
        // The block's rows lie together in the file, in the order stored.
        const std::uint64_t count = std::min(perblock, rows.height - y);
        const std::uint64_t lowest = rows.topdown ? y : rows.height - y - count;
        if (!source.readat(rows.offset + lowest * stride, block.get(),
                           static_cast<std::size_t>((count - 1) * stride + rowbytes)))
            return false;
        for (std::uint64_t k = 0; k < count; ++k, ++y) {
            const std::uint64_t at = (rows.topdown ? k : count - 1 - k) * stride;
            if (!take(block.get() + at, 0, static_cast<std::size_t>(rowbytes), y))
                return true;
        }
    }
    return true;
}

} // namespace

capture checkstreamed(bytesource &source, const storedrows &rows, strayindex &stray)
{
    if (rows.bits != 8)
        return capture::complete;
    const bool read = eachrow(source, rows,
                              [&stray](const unsigned char *stored, std::uint64_t first,
                                       std::size_t count, std::uint64_t y) {
                                  checkindices(stored, static_cast<std::size_t>(first), count,
                                               static_cast<std::int64_t>(y), stray);
                                  return !stray.found;
                              });
    return read ? capture::complete : capture::incomplete;
}

bool streamrows(bytesource &source, const storedrows &rows, pixelentries &entries)
{
    const auto takerow = [&entries](const unsigned char *stored, std::uint64_t, std::size_t count,
                                    std::uint64_t) {
        entries.put(stored, count);
        return true;
    };
    if (rows.bits == 4) // the stored rows are 4-bit rows already
        return eachrow(source, rows, takerow);

    // Other depths are turned into 4-bit rows a few KiB at a time.
    const rowconverter convert = converterfor(rows.bits);
    const std::uint64_t fourbitrow = (rows.width + 1) / 2;
    unsigned char converted[4096];
    const std::size_t chunk = sizeof converted / 4 * rows.bits; // stored bytes that fill it
    return eachrow(
        source, rows,
        [&](const unsigned char *stored, std::uint64_t first, std::size_t count, std::uint64_t) {
            for (std::size_t done = 0; done < count; done += chunk) {
                const std::size_t length = std::min(chunk, count - done);
                convert(stored + done, 0, length, converted);
                const std::uint64_t from = fourbitbytes(first + done, rows.bits);
                const std::uint64_t to =
                    std::min(fourbitbytes(first + done + length, rows.bits), fourbitrow);
                entries.put(converted, static_cast<std::size_t>(to - from));
            }
            return true;
        });
}
