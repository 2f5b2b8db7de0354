// nibdump: the codes of RLE8 and RLE4 data, decoded from any source of bytes onto any
// target of pixels: the pixel buffer, a row of it, or a pass that only notes where
// each row starts.
#ifndef NIBDUMP_BMP_RLEDECODE_H
#define NIBDUMP_BMP_RLEDECODE_H

#include "pixelbuffer.h"

#include <algorithm>
#include <cstdint>

// A target of decoded pixels has: run(pattern, count), count pixels that alternate
// between the high and the low nibble of pattern (in 8-bit rows, count pixels of index
// pattern); endline(); move(right, up); inside(ahead), whether the pixel ahead pixels
// after the next lands in the picture; column() and rowfromtop() of the next pixel;
// eightbit(), whether rows hold 8-bit pixels; done(), whether decoding should end.
// A source has get(): the next byte, or -1 at its end.

namespace rlecodes {

// The codes that follow a count of 0.
const int endofline = 0;
const int endofbitmap = 1;
const int delta = 2; // then two bytes: right and up

// count 8-bit pixels of one index: checked, then placed.
template <typename target>
void putindex(target &picture, int index, int count, unsigned int fitbits, strayindex &stray)
{
    if (index >> fitbits != 0 && picture.inside())
        stray.note(static_cast<unsigned int>(index), picture.column(), picture.rowfromtop());
    if (picture.eightbit())
        picture.run(static_cast<unsigned int>(index), count);
    else
        picture.run(static_cast<unsigned int>(index & 0x0F) * 0x11u, count);
}

// Notes in stray the first of count pixels from the next on, alternately the high and
// the low nibble of pattern, that needs more than fitbits bits.
template <typename target>
void checknibbles(const target &picture, unsigned int pattern, std::int64_t count,
                  unsigned int fitbits, strayindex &stray)
{
    for (std::int64_t ahead = 0; ahead < 2 && ahead < count; ++ahead) {
        const unsigned int index = ahead == 0 ? pattern >> 4 : pattern & 0x0Fu;
        if (index >> fitbits != 0 && picture.inside(ahead)) {
            stray.note(index, picture.column() + ahead, picture.rowfromtop());
            return;
        }
    }
}

} // namespace rlecodes

// Decodes RLE8 codes from source onto picture until the end of the bitmap, or until
// picture is done; notes in stray the first index that needs more than fitbits bits.
// Incomplete if source ends first.
template <typename source, typename target>
capture decodecodes8(source &in, target &picture, unsigned int fitbits, strayindex &stray)
{
    using namespace rlecodes;
    while (!picture.done()) {
        const int count = in.get();
        const int value = in.get();
        if (value < 0)
            return capture::incomplete;
        if (count > 0) { // count pixels of one index
            putindex(picture, value, count, fitbits, stray);
        } else if (value == endofline) {
            picture.endline();
        } else if (value == endofbitmap) {
            return capture::complete;
        } else if (value == delta) {
            const int right = in.get();
            const int up = in.get();
            if (up < 0)
                return capture::incomplete;
            picture.move(right, up);
        } else { // value pixels one by one, padded to an even number of bytes
            for (int i = 0; i < value; ++i) {
                const int index = in.get();
                if (index < 0)
                    return capture::incomplete;
                putindex(picture, index, 1, fitbits, stray);
            }
            if (value % 2 == 1 && in.get() < 0)
                return capture::incomplete;
        }
    }
    return capture::complete;
}

// As decodecodes8, for RLE4 codes.
template <typename source, typename target>
capture decodecodes4(source &in, target &picture, unsigned int fitbits, strayindex &stray)
{
    using namespace rlecodes;
    const bool checked = fitbits < 4; // else every nibble fits
    while (!picture.done()) {
        const int count = in.get();
        const int value = in.get();
        if (value < 0)
            return capture::incomplete;
        if (count > 0) { // count pixels, alternately the high and the low nibble's
            if (checked)
                checknibbles(picture, static_cast<unsigned int>(value), count, fitbits, stray);
            picture.run(static_cast<unsigned int>(value), count);
        } else if (value == endofline) {
            picture.endline();
        } else if (value == endofbitmap) {
            return capture::complete;
        } else if (value == delta) {
            const int right = in.get();
            const int up = in.get();
            if (up < 0)
                return capture::incomplete;
            picture.move(right, up);
        } else { // value pixels, two to a byte, padded to an even number of bytes
            const int bytes = (value + 1) / 2;
            for (int i = 0; i < bytes; ++i) {
                const int pair = in.get();
                if (pair < 0)
                    return capture::incomplete;
                const int inpair = std::min(2, value - 2 * i);
                if (checked)
                    checknibbles(picture, static_cast<unsigned int>(pair), inpair, fitbits, stray);
                picture.run(static_cast<unsigned int>(pair), inpair);
            }
            if (bytes % 2 == 1 && in.get() < 0)
                return capture::incomplete;
        }
    }
    return capture::complete;
}

// Where decoded pixels go in a pixel buffer, zeros at the start, from its bottom row's
// column x on (or, for a buffer of one row, from that row's column x). Each pixel is
// written at most once, since codes only move right and up; those outside the buffer
// are dropped. Done, for a buffer of one row, once the codes leave it.
class canvas {
  public:
    explicit canvas(pixelbuffer &pixels, std::int64_t x = 0, bool onerow = false)
        : pixels(pixels), x(x), onerow(onerow)
    {
    }

    void run(unsigned int pattern, std::int64_t count);
    void endline()
    {
        x = 0;
        ++y;
    }
    void move(int right, int up)
    {
        x += right;
        y += up;
    }
    bool inside(std::int64_t ahead = 0) const
    {
        return x + ahead < pixels.width && y < pixels.height;
    }
    std::int64_t column() const { return x; }
    std::int64_t rowfromtop() const { return pixels.height - 1 - y; }
    bool eightbit() const { return pixels.bits == 8; }
    bool done() const { return onerow && y > 0; }

  private:
    pixelbuffer &pixels;
    std::int64_t x = 0; // the next pixel's column
    std::int64_t y = 0; // its stored row, 0 at the bottom
    const bool onerow;
};

#endif
