// nibdump: uncompressed stored rows of 1, 2, 4 or 8 bits a pixel, read into the
// 4-bit pixel buffer.
#include "nibdump.h"

#include <algorithm>
#include <cstring>

namespace {

// Turns count bytes of a stored row, from its byte first on, into the 4-bit row. In a
// byte the leftmost pixel holds the highest bits.
using rowconverter = void (*)(const unsigned char *stored, std::size_t first, std::size_t count,
                              unsigned char *row);

// Each bit becomes a nibble of 0 or 1: one stored byte, four bytes of the 4-bit row.
constexpr std::array<std::array<unsigned char, 4>, 256> makebitnibbles()
{
    std::array<std::array<unsigned char, 4>, 256> table{};
    for (int value = 0; value < 256; ++value)
        for (int pair = 0; pair < 4; ++pair)
            table[value][pair] = static_cast<unsigned char>((value >> (7 - 2 * pair) & 1) << 4 |
                                                            (value >> (6 - 2 * pair) & 1));
    return table;
}

constexpr std::array<std::array<unsigned char, 4>, 256> bitnibbles = makebitnibbles();

void fromonebit(const unsigned char *stored, std::size_t first, std::size_t count,
                unsigned char *row)
{
    for (std::size_t i = 0; i < count; ++i)
        std::memcpy(row + 4 * (first + i), bitnibbles[stored[i]].data(), 4);
}

void fromtwobits(const unsigned char *stored, std::size_t first, std::size_t count,
                 unsigned char *row)
{
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned int b = stored[i];
        row[2 * (first + i)] = static_cast<unsigned char>((b >> 6) << 4 | (b >> 4 & 3));
        row[2 * (first + i) + 1] = static_cast<unsigned char>((b >> 2 & 3) << 4 | (b & 3));
    }
}

void fromfourbits(const unsigned char *stored, std::size_t first, std::size_t count,
                  unsigned char *row)
{
    std::memcpy(row + first, stored, count);
}

// An index of 16 or more keeps only its low nibble here; it is refused all the same.
void fromeightbits(const unsigned char *stored, std::size_t first, std::size_t count,
                   unsigned char *row)
{
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t pixel = first + i;
        const unsigned int index = stored[i] & 0x0Fu;
        unsigned char &byte = row[pixel / 2];
        byte = static_cast<unsigned char>(pixel % 2 == 0 ? index << 4 : (byte | index));
    }
}

// The 4-bit row bytes that the first stored bytes of a row turn into.
std::uint64_t fourbitbytes(std::uint64_t stored, unsigned int bits)
{
    return bits == 8 ? (stored + 1) / 2 : stored * 4 / bits;
}

// Notes the first index of 16 or more among count 8-bit pixels from column first on.
void checkindices(const unsigned char *stored, std::size_t first, std::size_t count, std::int64_t y,
                  strayindex &stray)
{
    unsigned int any = 0;
    for (std::size_t i = 0; i < count; ++i)
        any |= stored[i];
    if (any < 16)
        return;
    for (std::size_t i = 0; i < count; ++i)
        if (stored[i] >= 16) {
            stray.note(stored[i], static_cast<std::int64_t>(first + i), y);
            return;
        }
}

// The converter of a depth's rows.
rowconverter converterfor(unsigned int bits)
{
    return bits == 1   ? fromonebit
           : bits == 2 ? fromtwobits
           : bits == 4 ? fromfourbits
                       : fromeightbits;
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

capture readfourbitrows(bytesource &source, pixelbuffer &pixels)
{
    const std::uint64_t needed = picturebytes(pixels.width, pixels.height, pixels.rowstride);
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

capture readrows(bytesource &source, const storedrows &rows, pixelbuffer &pixels, strayindex &stray)
{
    const unsigned int bits = rows.bits;
    const rowconverter convert = converterfor(bits);
    const std::uint64_t height = rows.height;
    const std::uint64_t rowbytes = rows.rowbytes();
    const std::uint64_t stride = static_cast<std::uint64_t>(pixels.rowstride);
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
            if (!makeroom(pixels, capacity, rowat + fourbitbytes(done + got, bits), limit))
                return capture::nomemory;
            unsigned char *row = pixels.bytes.get() + rowat;
            convert(stored, static_cast<std::size_t>(done), got, row);
            if (bits == 8)
                checkindices(stored, static_cast<std::size_t>(done), got, y, stray);
            done += got;
        }
        if (!makeroom(pixels, capacity, rowat + stride, limit))
            return capture::nomemory;
        const std::uint64_t converted = fourbitbytes(rowbytes, bits);
        std::memset(pixels.bytes.get() + rowat + converted, 0,
                    static_cast<std::size_t>(stride - converted));
        pixels.size = static_cast<std::size_t>(rowat + stride);
        // The last row's fill may be missing from the file: it is never read.
        if (r + 1 < height && !source.skip(rows.stride() - rowbytes))
            return capture::incomplete;
    }
    if (rows.topdown)
        reverserows(pixels);
    return capture::complete;
}
