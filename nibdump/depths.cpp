// nibdump: a stored row of each depth, 1, 2, 4 or 8 bits a pixel, turned into a 4-bit
// row; and the check of 8-bit palette indices.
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

std::uint64_t fourbitbytes(std::uint64_t stored, unsigned int bits)
{
    return bits == 8 ? (stored + 1) / 2 : stored * 4 / bits;
}

bool indicesfit(const unsigned char *stored, std::size_t count)
{
    unsigned int any = 0;
    for (std::size_t i = 0; i < count; ++i)
        any |= stored[i];
    return any < 16;
}

void checkindices(const unsigned char *stored, std::size_t first, std::size_t count, std::int64_t y,
                  strayindex &stray)
{
    if (indicesfit(stored, count))
        return;
    for (std::size_t i = 0; i < count; ++i)
        if (stored[i] >= 16) {
            stray.note(stored[i], static_cast<std::int64_t>(first + i), y);
            return;
        }
}

rowconverter converterfor(unsigned int bits)
{
    return bits == 1 ? fromonebit : bits == 2 ? fromtwobits : bits == 8 ? fromeightbits : nullptr;
}
