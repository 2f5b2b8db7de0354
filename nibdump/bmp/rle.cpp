// nibdump: RLE8 and RLE4 data decoded into the pixel buffer, bottom row first.
#include "rle.h"

#include <algorithm>
#include <cstring>

namespace {

// The codes that follow a count of 0.
const int endofline = 0;
const int endofbitmap = 1;
const int delta = 2; // then two bytes: right and up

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

// Where the decoded pixels go: the pixel buffer, zeros at the start, filled from the
// bottom row's left end. Each pixel is written at most once, since codes only move
// right and up; those outside the picture are dropped.
class canvas {
  public:
    explicit canvas(pixelbuffer &pixels) : pixels(pixels) {}

    // count pixels that alternate between the high and the low nibble of pattern; in a
    // buffer of 8-bit pixels, count pixels of index pattern.
    void run(unsigned int pattern, std::int64_t count)
    {
        const std::int64_t left = std::min(count, std::int64_t{pixels.width} - x);
        if (y < pixels.height && left > 0) {
            unsigned char *row =
                pixels.bytes.get() +
                static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.rowstride);
            if (pixels.bits == 8)
                std::memset(row + x, static_cast<int>(pattern), static_cast<std::size_t>(left));
            else
                putnibbles(row, x, pattern, left);
        }
        x += count;
    }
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
    // Whether the next pixel (or the one ahead pixels after it) lands inside the
    // picture; its column and its row counted from the top.
    bool inside(std::int64_t ahead = 0) const
    {
        return x + ahead < pixels.width && y < pixels.height;
    }
    std::int64_t column() const { return x; }
    std::int64_t rowfromtop() const { return pixels.height - 1 - y; }
    bool eightbit() const { return pixels.bits == 8; }

  private:
    pixelbuffer &pixels;
    std::int64_t x = 0; // the next pixel's column
    std::int64_t y = 0; // its stored row, 0 at the bottom
};

// count 8-bit pixels of one index: checked, then placed.
void putindex(canvas &picture, int index, int count, unsigned int fitbits, strayindex &stray)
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
void checknibbles(const canvas &picture, unsigned int pattern, std::int64_t count,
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

} // namespace

capture decoderle8(bytesource &source, pixelbuffer &pixels, unsigned int fitbits, strayindex &stray)
{
    canvas picture(pixels);
    for (;;) {
        const int count = source.get();
        const int value = source.get();
        if (value < 0)
            return capture::incomplete;
        if (count > 0) { // count pixels of one index
            putindex(picture, value, count, fitbits, stray);
        } else if (value == endofline) {
            picture.endline();
        } else if (value == endofbitmap) {
            return capture::complete;
        } else if (value == delta) {
            const int right = source.get();
            const int up = source.get();
            if (up < 0)
                return capture::incomplete;
            picture.move(right, up);
        } else { // value pixels one by one, padded to an even number of bytes
            for (int i = 0; i < value; ++i) {
                const int index = source.get();
                if (index < 0)
                    return capture::incomplete;
                putindex(picture, index, 1, fitbits, stray);
            }
            if (value % 2 == 1 && source.get() < 0)
                return capture::incomplete;
        }
    }
}

capture decoderle4(bytesource &source, pixelbuffer &pixels, unsigned int fitbits, strayindex &stray)
{
    canvas picture(pixels);
    const bool checked = fitbits < 4; // else every nibble fits
    for (;;) {
        const int count = source.get();
        const int value = source.get();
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
            const int right = source.get();
            const int up = source.get();
            if (up < 0)
                return capture::incomplete;
            picture.move(right, up);
        } else { // value pixels, two to a byte, padded to an even number of bytes
            const int bytes = (value + 1) / 2;
            for (int i = 0; i < bytes; ++i) {
                const int pair = source.get();
                if (pair < 0)
                    return capture::incomplete;
                const int inpair = std::min(2, value - 2 * i);
                if (checked)
                    checknibbles(picture, static_cast<unsigned int>(pair), inpair, fitbits, stray);
                picture.run(static_cast<unsigned int>(pair), inpair);
            }
            if (bytes % 2 == 1 && source.get() < 0)
                return capture::incomplete;
        }
    }
}
