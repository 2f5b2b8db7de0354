// nibdump: the entries of held rows packed into pixels of 1, 2, 4 or 8 bits, rows run
// on or each starting on a byte of its own.
#include "packedentries.h"

#include <algorithm>
#include <cstring>

namespace {

// The byte with its pixels of bits bits in the opposite order, the leftmost rightmost.
unsigned char reversed(unsigned int byte, unsigned int bits)
{
    const unsigned int mask = (1U << bits) - 1;
    unsigned int turned = 0;
    for (unsigned int shift = 0; shift < 8; shift += bits)
        turned = turned << bits | (byte >> shift & mask);
    return static_cast<unsigned char>(turned);
}

} // namespace

packedentries::packedentries(bytesink &entries, std::uint64_t width, unsigned int heldbits,
                             const pixelform &form, const valuetable &values)
    : entries(entries), cuts(heldform{width, heldbits}), bits(form.bits),
      rowaligned(form.rowaligned || form.tiles.any()), heldbytebits(8 / heldbits * form.bits)
{
    const unsigned int mask = (1U << bits) - 1; // of a value written
    const auto value = [&](unsigned int index) { return values[index] & mask; };
    for (unsigned int byte = 0; byte < 256; ++byte) {
        packed[byte] = static_cast<std::uint16_t>(
            heldbits == 8 ? value(byte) : value(leftpixel(byte)) << bits | value(rightpixel(byte)));
        order[byte] = form.lsbfirst ? reversed(byte, bits) : static_cast<unsigned char>(byte);
    }
    for (unsigned int nibble = 0; nibble < 16; ++nibble)
        single[nibble] = static_cast<unsigned char>(value(nibble));
    asheld = swapped = heldbytebits == 8; // a held byte a byte written
    for (unsigned int byte = 0; byte < 256; ++byte) {
        wholebytes[byte] = static_cast<std::uint16_t>(order[packed[byte] >> 8 & 0xFF] << 8 |
                                                      order[packed[byte] & 0xFF]);
        asheld = asheld && wholebytes[byte] == byte;
        swapped = swapped && wholebytes[byte] == ((byte & 15) << 4 | byte >> 4);
    }
}

void packedentries::put(const unsigned char *rows, std::size_t count)
{
    while (count > 0) {
        const rowcuts::cut cut = cuts.next(count);
        const std::size_t whole = cut.whole;
        std::size_t i = 0;
        if (pendingbits == 0 && heldbytebits % 8 == 0) { // each held byte whole bytes
            putwhole(rows, whole);
            i = whole;
        }
        // The bits of as many held bytes as make 32 bits are pushed at once.
        const std::size_t group = 32 / heldbytebits;
        for (; i + group <= whole; i += group) {
            std::uint32_t bits32 = 0;
            for (std::size_t j = 0; j < group; ++j)
                bits32 = bits32 << heldbytebits | packed[rows[i + j]];
            push(bits32, 32);
        }
        for (; i < whole; ++i)
            push(packed[rows[i]], heldbytebits);
        if (cut.single()) // the last pixel of a row of odd width, in the high nibble
            push(single[leftpixel(rows[whole])], bits);
        if (cut.rowend && rowaligned)
            fillbyte();
        rows += cut.taken;
        count -= cut.taken;
    }
}

void packedentries::putwhole(const unsigned char *rows, std::size_t count)
{
    if (asheld) { // the held bytes are the bytes written: handed on as they stand
        entries.put(out, outcount);
        outcount = 0;
        entries.put(rows, count);
        return;
    }
    const std::size_t each = heldbytebits / 8; // bytes written for a held byte: 1 or 2
    while (count > 0) {
        if (outcount + each > sizeof out) {
            entries.put(out, outcount);
            outcount = 0;
        }
        const std::size_t taken = std::min(count, (sizeof out - outcount) / each);
        unsigned char *to = out + outcount;
        std::size_t i = 0;
        if (swapped) // a word of bytes at a time
            for (; i + 8 <= taken; i += 8) {
                std::uint64_t word;
                std::memcpy(&word, rows + i, 8);
                word = (word >> 4 & 0x0F0F0F0F0F0F0F0FU) | (word & 0x0F0F0F0F0F0F0F0FU) << 4;
                std::memcpy(to + i, &word, 8);
            }
        if (each == 1)
            for (; i < taken; ++i)
                to[i] = static_cast<unsigned char>(wholebytes[rows[i]]);
        else
            for (; i < taken; ++i) {
                to[2 * i] = static_cast<unsigned char>(wholebytes[rows[i]] >> 8);
                to[2 * i + 1] = static_cast<unsigned char>(wholebytes[rows[i]]);
            }
        outcount += taken * each;
        rows += taken;
        count -= taken;
    }
}

void packedentries::finish()
{
    fillbyte();
    entries.put(out, outcount);
    outcount = 0;
}

void packedentries::push(std::uint32_t value, unsigned int count)
{
    pending = pending << count | value;
    pendingbits += count;
    if (outcount + 4 > sizeof out) {
        entries.put(out, outcount);
        outcount = 0;
    }
    while (pendingbits >= 8) {
        pendingbits -= 8;
        out[outcount++] = order[pending >> pendingbits & 0xFF];
    }
}

// Value 0 in the pixels that are left of the byte begun.
void packedentries::fillbyte()
{
    if (pendingbits > 0)
        push(0, 8 - pendingbits);
}
