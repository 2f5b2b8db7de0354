// nibdump: uncompressed rows from a file that can't tell its size, as a pipe, read
// into the pixel buffer as they come; held indices checked; and the rows of a pixel
// buffer handed on.
#include "heldrows.h"
#include "nibdump/input/depths.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// The first allocation for a file that can't tell its size; it doubles as bytes come.
const std::uint64_t firstcapacity = std::uint64_t{1024} * 1024;

// Makes room in pixels for want bytes, no more than limit: twice as much as before,
// at least 1 MiB. Keeps the bytes held and the capacity in capacity; false if out of
// memory.
bool makeroom(pixelbuffer &pixels, std::size_t &capacity, std::uint64_t want, std::uint64_t limit)
{
    if (want <= capacity)
        return true;
    const std::uint64_t grown =
        std::min(limit, std::max({want, 2 * std::uint64_t{capacity}, firstcapacity}));
    if (grown > SIZE_MAX)
        return false;
    void *bytes = std::realloc(pixels.bytes.get(), static_cast<std::size_t>(grown));
    if (!bytes)
        return false;
    static_cast<void>(pixels.bytes.release()); // now owned as bytes
    pixels.bytes.reset(static_cast<unsigned char *>(bytes));
    capacity = static_cast<std::size_t>(grown);
    return true;
}

// Swaps the rows of the buffer end for end: a picture stored top row first.
void reverserows(pixelbuffer &pixels)
{
    const std::size_t stride = static_cast<std::size_t>(pixels.rowstride);
    unsigned char *low = pixels.bytes.get();
    unsigned char *high = low + (static_cast<std::size_t>(pixels.height) - 1) * stride;
    for (; low < high; low += stride, high -= stride)
        std::swap_ranges(low, low + stride, high);
}

} // namespace

capture readrowsasheld(bytesource &source, pixelbuffer &pixels)
{
    const std::uint64_t needed = picturebytes(pixels);
    const std::uint64_t limit =
        static_cast<std::uint64_t>(pixels.height) * static_cast<std::uint64_t>(pixels.rowstride);
    std::size_t capacity = 0;
    while (pixels.size < limit) {
        if (!makeroom(pixels, capacity, pixels.size + 1, limit))
            return capture::nomemory;
        const std::size_t got =
            source.read(pixels.bytes.get() + pixels.size, capacity - pixels.size);
        if (got == 0)
            break;
        pixels.size += got;
    }
    return pixels.size >= needed ? capture::complete : capture::incomplete;
}

capture readrows(bytesource &source, const storedrows &rows, pixelbuffer &pixels,
                 unsigned int fitbits, strayindex &stray)
{
    const unsigned int bits = rows.bits;
    const rowconverter convert = converterfor(bits, pixels.bits);
    const indexcheck check(bits, fitbits, rows.width);
    const std::uint64_t height = rows.height;
    const std::uint64_t rowbytes = rows.rowbytes();
    const std::uint64_t fill = rows.stride() - rowbytes; // after each stored row
    const std::uint64_t stride = static_cast<std::uint64_t>(pixels.rowstride); // held rows
    const std::uint64_t limit = height * stride;
    std::size_t capacity = 0;
    for (std::uint64_t r = 0; r < height; ++r) {
        const std::uint64_t rowat = r * stride;
        const auto y = static_cast<std::int64_t>(rows.topdown ? r : height - 1 - r);
        for (std::uint64_t done = 0; done < rowbytes;) {
            const unsigned char *stored = nullptr;
            const std::size_t got = source.take(
                stored,
                static_cast<std::size_t>(std::min<std::uint64_t>(rowbytes - done, SIZE_MAX)));
            if (got == 0)
                return capture::incomplete;
            if (!makeroom(pixels, capacity, rowat + heldbytes(done + got, bits, pixels.bits),
                          limit))
                return capture::nomemory;
            unsigned char *row = pixels.bytes.get() + rowat;
            if (convert)
                convert(stored, static_cast<std::size_t>(done), got, row);
            else
                std::memcpy(row + done, stored, got);
            check.note(stored, done, got, y, stray);
            done += got;
        }
        if (!makeroom(pixels, capacity, rowat + stride, limit))
            return capture::nomemory;
        const std::uint64_t converted = heldbytes(rowbytes, bits, pixels.bits);
        std::memset(pixels.bytes.get() + rowat + converted, 0,
                    static_cast<std::size_t>(stride - converted));
        pixels.size = static_cast<std::size_t>(rowat + stride);
        // The last row's fill may be missing from the file: it is never read.
        if (r + 1 < height && !source.skip(fill))
            return capture::incomplete;
    }
    if (rows.topdown)
        reverserows(pixels);
    return capture::complete;
}

void checkheld(const pixelbuffer &pixels, unsigned int fitbits, strayindex &stray)
{
    const auto width = static_cast<std::uint64_t>(std::max(pixels.width, 0));
    const indexcheck check(pixels.bits, fitbits, width);
    if (!check.needed() || picturebytes(pixels) == 0)
        return;
    const auto rowbytes = static_cast<std::size_t>(pixels.form().rowbytes());
    for (std::int64_t y = 0; y < pixels.height && !stray.found; ++y) {
        const std::size_t stored = static_cast<std::size_t>(pixels.height - 1 - y);
        check.note(pixels.bytes.get() + stored * static_cast<std::size_t>(pixels.rowstride), 0,
                   rowbytes, y, stray);
    }
}

heldrows::heldrows(pixelbuffer held)
    : rowsource(held.bits), pixels(std::move(held)),
      rowbytes(static_cast<std::size_t>(pixels.form().rowbytes())),
      rowsleft(pixels.size < picturebytes(pixels) || rowbytes == 0 ? 0 : pixels.height)
{
}

std::size_t heldrows::next(const unsigned char *&bytes)
{
    if (rowsleft <= 0)
        return 0;
    --rowsleft;
    bytes = pixels.bytes.get() +
            static_cast<std::size_t>(rowsleft) * static_cast<std::size_t>(pixels.rowstride);
    return rowbytes;
}
