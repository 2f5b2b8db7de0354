// nibdump: runs and literal runs of RLE codes read straight from a block of bytes,
// many at a time, for the targets that take them so between the codes that end a
// row, move or end the bitmap (rledecode.h).
#ifndef NIBDUMP_BMP_RLERUNS_H
#define NIBDUMP_BMP_RLERUNS_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace rleruns {

// The most bytes a code takes: a literal run of 255 pixels, a byte each, padded to 256,
// after its two bytes.
constexpr std::size_t longestcode = 2 + 256;

// A run or a literal run: its pixels and the bytes it takes.
struct code {
    int pixels;
    int length;
    bool literal;
};

// True if the code at p ends a row, moves or ends the bitmap.
inline bool endsruns(const unsigned char *p)
{
    return p[0] == 0 && p[1] < 3;
}

// The run or literal run at p, RLE4 if fourbit: a literal run's pixels are bytes or
// nibbles, padded to an even number of bytes.
template <bool fourbit> code codeat(const unsigned char *p)
{
    const int count = p[0];
    const int value = p[1];
    const bool literal = count == 0;
    const int bytes = fourbit ? (value + 1) / 2 : value;
    return {literal ? value : count, literal ? 2 + bytes + bytes % 2 : 2, literal};
}

// The bits that the indices of the code at p set, ORed together: of every byte of a
// run or a literal run, two nibbles each if fourbit, pixels past its count left out.
// The bytes up to 34 after p must be there to be read, whatever the code.
template <bool fourbit> unsigned int indexbits(const unsigned char *p, const code &c)
{
    // The first 32 bytes of a literal run, those of its pixels masked in.
    static constexpr unsigned char firstbytes[64] = {
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}; // then zeros
    const int value = p[1];
    const int whole = fourbit ? value / 2 : value; // bytes whose pixels all count
    const int masked = whole < 32 ? whole : 32;
    std::uint64_t words = 0;
    for (int i = 0; i < 32; i += 8) {
        std::uint64_t bytes = 0;
        std::uint64_t mask = 0;
        std::memcpy(&bytes, p + 2 + i, 8);
        std::memcpy(&mask, firstbytes + 32 - masked + i, 8);
        words |= bytes & mask;
    }
    words |= words >> 32;
    words |= words >> 16;
    words |= words >> 8;
    auto literal = static_cast<unsigned int>(words & 0xFFu);
    for (int i = 32; i < whole; ++i) // a long literal run's other bytes
        literal |= p[2 + i];
    if (fourbit && value % 2 == 1) // the high nibble of its last byte
        literal |= p[2 + whole] & 0xF0u;
    // A run of one pixel of RLE4 has the high nibble alone.
    const unsigned int run = fourbit && p[0] == 1 ? p[1] & 0xF0u : p[1];
    return c.literal ? literal : run;
}

// True if every index in bits (bytes, or two nibbles to a byte if fourbit) needs
// fitbits bits at most.
template <bool fourbit> bool fit(unsigned int bits, unsigned int fitbits)
{
    if (fourbit)
        bits = (bits >> 4 | bits) & 0x0Fu;
    return bits >> fitbits == 0;
}

} // namespace rleruns

#endif
