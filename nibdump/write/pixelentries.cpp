// nibdump: the entries of 4-bit rows run on with no break between rows, the form of
// pixels written when no other is asked for; taken a word of bytes at a time.
#include "pixelentries.h"

#include <algorithm>

namespace {

// The 8 bytes at bytes as one number, the first byte highest.
std::uint64_t loadword(const unsigned char *bytes)
{
    std::uint64_t word = 0;
    for (int i = 0; i < 8; ++i)
        word = word << 8 | bytes[i];
    return word;
}

void storeword(unsigned char *bytes, std::uint64_t word)
{
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<unsigned char>(word >> (56 - 8 * i));
}

} // namespace

pixelentries::pixelentries(byteentries &entries, std::uint64_t width)
    : entries(entries), cuts(heldform{width, 4})
{
}

void pixelentries::put(const unsigned char *rows, std::size_t count)
{
    while (count > 0) {
        const rowcuts::cut cut = cuts.next(count);
        if (carrying)
            putshifted(rows, cut.whole);
        else
            entries.put(rows, cut.whole);
        if (cut.single()) {
            const unsigned int pixel = leftpixel(rows[cut.whole]);
            if (carrying)
                entries.putone(static_cast<unsigned char>(carry << 4u | pixel));
            else
                carry = pixel;
            carrying = !carrying;
        }
        rows += cut.taken;
        count -= cut.taken;
    }
}

void pixelentries::finish()
{
    if (carrying) // no pixel follows: the missing one counts as palette index 0
        entries.putone(static_cast<unsigned char>(carry << 4u));
    carrying = false;
}

// Each entry pairs the carried pixel with the high nibble of the next byte, whose low
// nibble is carried on: the bytes shifted by one pixel, 8 of them at a time in a word.
void pixelentries::putshifted(const unsigned char *bytes, std::size_t count)
{
    unsigned char shifted[4096];
    std::uint64_t carried = carry;
    while (count > 0) {
        const std::size_t length = std::min(sizeof shifted, count);
        std::size_t i = 0;
        for (; i + 8 <= length; i += 8) {
            const std::uint64_t word = loadword(bytes + i);
            storeword(shifted + i, carried << 60u | word >> 4u);
            carried = word & 0x0Fu;
        }
        for (; i < length; ++i) {
            shifted[i] = static_cast<unsigned char>(carried << 4u | bytes[i] >> 4u);
            carried = bytes[i] & 0x0Fu;
        }
        entries.put(shifted, length);
        bytes += length;
        count -= length;
    }
    carry = static_cast<unsigned int>(carried);
}
