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

capture readfourbitrows(bytesource &source, std::int64_t available, pixelbuffer &pixels)
{
    const std::uint64_t needed = picturebytes(pixels.width, pixels.height, pixels.rowstride);
    if (available >= 0 && static_cast<std::uint64_t>(available) < needed)
        return capture::incomplete;
    std::uint64_t limit =
        static_cast<std::uint64_t>(pixels.height) * static_cast<std::uint64_t>(pixels.rowstride);
    if (available >= 0)
        limit = std::min(limit, static_cast<std::uint64_t>(available));
    std::size_t capacity = 0;
    while (pixels.size < limit) {
        if (!makeroom(pixels, capacity, pixels.size + 1, limit, available >= 0))
            return capture::nomemory;
        const std::size_t got =
            source.read(pixels.bytes.get() + pixels.size, capacity - pixels.size);
        if (got == 0)
            break;
        pixels.size += got;
    }
    return pixels.size >= needed ? capture::complete : capture::incomplete;
}

capture readrows(bytesource &source, const bitmapheader &header, std::int64_t available,
                 pixelbuffer &pixels, strayindex &stray)
{
    const unsigned int bits = header.bitsperpixel;
    const rowconverter convert = bits == 1   ? fromonebit
                                 : bits == 2 ? fromtwobits
                                 : bits == 4 ? fromfourbits
                                             : fromeightbits;
    const std::uint64_t width = static_cast<std::uint64_t>(pixels.width);
    const std::uint64_t height = static_cast<std::uint64_t>(pixels.height);
    const std::uint64_t storedstride = (width * bits + 31) / 32 * 4;
    const std::uint64_t rowbytes = (width * bits + 7) / 8; // those that hold pixels
    if (available >= 0 &&
        static_cast<std::uint64_t>(available) < (height - 1) * storedstride + rowbytes)
        return capture::incomplete;

    const std::uint64_t stride = static_cast<std::uint64_t>(pixels.rowstride);
    const std::uint64_t limit = height * stride;
    std::size_t capacity = 0;
    for (std::uint64_t r = 0; r < height; ++r) {
        const std::uint64_t rowat = r * stride;
        const std::int64_t y = static_cast<std::int64_t>(header.height < 0 ? r : height - 1 - r);
        for (std::uint64_t done = 0; done < rowbytes;) {
            const unsigned char *stored = nullptr;
            const std::size_t got = source.take(
                stored,
                static_cast<std::size_t>(std::min<std::uint64_t>(rowbytes - done, SIZE_MAX)));
            if (got == 0)
                return capture::incomplete;
            if (!makeroom(pixels, capacity, rowat + fourbitbytes(done + got, bits), limit,
                          available >= 0))
                return capture::nomemory;
            unsigned char *row = pixels.bytes.get() + rowat;
            convert(stored, static_cast<std::size_t>(done), got, row);
            if (bits == 8)
                checkindices(stored, static_cast<std::size_t>(done), got, y, stray);
            done += got;
        }
        if (!makeroom(pixels, capacity, rowat + stride, limit, available >= 0))
            return capture::nomemory;
        const std::uint64_t converted = fourbitbytes(rowbytes, bits);
        std::memset(pixels.bytes.get() + rowat + converted, 0,
                    static_cast<std::size_t>(stride - converted));
        pixels.size = static_cast<std::size_t>(rowat + stride);
        // The last row's fill may be missing from the file: it is never read.
        if (r + 1 < height && !source.skip(storedstride - rowbytes))
            return capture::incomplete;
    }
    if (header.height < 0)
        reverserows(pixels);
    return capture::complete;
}
