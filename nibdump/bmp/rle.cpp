// nibdump: RLE8 and RLE4 data decoded into the pixel buffer, bottom row first.
#include "rle.h"
#include "rledecode.h"

#include <cstring>

namespace {

// left pixels from column at of a 4-bit row on, alternately the high and the low
// nibble of pattern.
void putnibbles(unsigned char *row, std::int64_t at, unsigned int pattern, std::int64_t left)
{
    if (at % 2 == 1) { // the low nibble of a byte whose high one is there
        row[at / 2] = static_cast<unsigned char>(row[at / 2] | pattern >> 4);
        pattern = (pattern << 4 | pattern >> 4) & 0xFFu; // the next pixel comes first
        ++at;
        --left;
    }
    std::memset(row + at / 2, static_cast<int>(pattern), static_cast<std::size_t>(left / 2));
    at += left / 2 * 2;
    if (left % 2 == 1)
        row[at / 2] = static_cast<unsigned char>(pattern & 0xF0u);
}

} // namespace

void canvas::run(unsigned int pattern, std::int64_t count)
{
    const std::int64_t left = std::min(count, std::int64_t{pixels.width} - x);
    if (y < pixels.height && left > 0) {
        unsigned char *row = pixels.bytes.get() + static_cast<std::size_t>(y) *
                                                      static_cast<std::size_t>(pixels.rowstride);
        if (pixels.bits == 8)
            std::memset(row + x, static_cast<int>(pattern), static_cast<std::size_t>(left));
        else
            putnibbles(row, x, pattern, left);
    }
    x += count;
}

capture decoderle8(bytesource &source, pixelbuffer &pixels, unsigned int fitbits, strayindex &stray)
{
    canvas picture(pixels);
    return decodecodes8(source, picture, fitbits, stray);
}

capture decoderle4(bytesource &source, pixelbuffer &pixels, unsigned int fitbits, strayindex &stray)
{
    canvas picture(pixels);
    return decodecodes4(source, picture, fitbits, stray);
}
