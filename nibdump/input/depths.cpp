// nibdump: a stored row of each depth, 1, 2, 4 or 8 bits a pixel, turned into a 4-bit
// row; and the check of stored palette indices against the colours of the pixel form.
#include "depths.h"

#include <array>
#include <cstring>

namespace {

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

// The low nibbles of pairs pairs of bytes as the two nibbles of a byte each. The rows
// lie apart, which lets the compiler take many pairs at a time.
void pairup(const unsigned char *__restrict stored, std::size_t pairs,
            unsigned char *__restrict row)
{
    for (std::size_t i = 0; i < pairs; ++i)
        row[i] =
            static_cast<unsigned char>((stored[2 * i] & 0x0Fu) << 4 | (stored[2 * i + 1] & 0x0Fu));
}

// An index of 16 or more keeps only its low nibble here; it is refused all the same.
// Pixels pair up into bytes; an odd first pixel fills the low nibble of its byte.
void fromeightbits(const unsigned char *stored, std::size_t first, std::size_t count,
                   unsigned char *row)
{
    std::size_t i = 0;
    unsigned char *to = row + first / 2;
    if (first % 2 != 0 && count > 0) {
        *to = static_cast<unsigned char>((*to & 0xF0u) | (stored[0] & 0x0Fu));
        ++to;
        i = 1;
    }
    const std::size_t pairs = (count - i) / 2;
    pairup(stored + i, pairs, to);
    i += 2 * pairs;
    if (i < count)
        to[pairs] = static_cast<unsigned char>((stored[i] & 0x0Fu) << 4);
}

} // namespace

std::uint64_t heldbytes(std::uint64_t stored, unsigned int bits, unsigned int heldbits)
{
    if (bits == heldbits)
        return stored;
    return bits == 8 ? (stored + 1) / 2 : stored * 4 / bits;
}

namespace {

// The bits of a byte of pixels of bits bits that an index under 2^fitbits leaves 0:
// each pixel's bits above its lowest fitbits.
unsigned int overbits(unsigned int bits, unsigned int fitbits)
{
    if (fitbits >= bits)
        return 0;
    const unsigned int pixel = ((1U << bits) - 1) & ~((1U << fitbits) - 1);
    unsigned int byte = 0;
    for (unsigned int shift = 0; shift < 8; shift += bits)
        byte |= pixel << shift;
    return byte;
}

} // namespace

indexcheck::indexcheck(unsigned int bits, unsigned int fitbits, std::uint64_t width)
    : bits(bits), fitbits(fitbits), width(width), rowbytes(rowbytesfor(width, bits)),
      over(overbits(bits, fitbits)), lastover(over)
{
    const std::uint64_t used = width * bits % 8; // bits of the last byte that hold pixels
    if (used != 0)
        lastover = over & (0xFFU << (8 - used)) & 0xFFU;
}

bool indexcheck::fits(const unsigned char *stored, std::uint64_t first, std::size_t count) const
{
    if (over == 0 || count == 0)
        return true;
    const bool last = first + count == rowbytes;
    const std::size_t whole = last ? count - 1 : count;
    unsigned int any = 0;
    for (std::size_t i = 0; i < whole; ++i)
        any |= stored[i];
    return (any & over) == 0 && (!last || (stored[whole] & lastover) == 0);
}

void indexcheck::note(const unsigned char *stored, std::uint64_t first, std::size_t count,
                      std::int64_t y, strayindex &stray) const
{
    if (fits(stored, first, count))
        return;
    const unsigned int perbyte = 8 / bits;
    const unsigned int mask = (1U << bits) - 1;
    for (std::size_t i = 0; i < count; ++i)
        for (unsigned int k = 0; k < perbyte; ++k) {
            const std::uint64_t x = (first + i) * perbyte + k;
            const unsigned int index = stored[i] >> (8 - bits * (k + 1)) & mask;
            if (x < width && index >> fitbits != 0) {
                stray.note(index, static_cast<std::int64_t>(x), y);
                return;
            }
        }
}

rowconverter converterfor(unsigned int bits, unsigned int heldbits)
{
    if (bits == heldbits)
        return nullptr;
    return bits == 1 ? fromonebit : bits == 2 ? fromtwobits : bits == 8 ? fromeightbits : nullptr;
}
