// nibdump: where decoded RLE pixels go: the pixel buffer, or one row of it.
#ifndef NIBDUMP_BMP_CANVAS_H
#define NIBDUMP_BMP_CANVAS_H

#include "pixelbuffer.h"
#include "rleruns.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// left pixels from column at of a 4-bit row on, alternately the high and the low
// nibble of pattern.
void putnibbles(unsigned char *row, std::int64_t at, unsigned int pattern, std::int64_t left);
// The same in an 8-bit row, a byte a pixel, from row on.
void putpairs(unsigned char *row, unsigned int pattern, std::int64_t left);

// Where decoded pixels go in a pixel buffer, zeros at the start, from its bottom row's
// column x on (or, for a buffer of one row, from that row's column x). Each pixel is
// written at most once, since codes only move right and up; those outside the buffer
// are dropped. Done, for a buffer of one row, once the codes leave it.
class canvas {
  public:
    static constexpr bool placespixels = true;

    // For RLE4 codes (nibblecodes) the pixels of runs and literal runs are nibbles,
    // which 8-bit rows hold a byte each.
    explicit canvas(pixelbuffer &pixels, std::int64_t x = 0, bool onerow = false,
                    bool nibblecodes = false)
        : pixels(pixels), x(x), onerow(onerow), nibblecodes(nibblecodes)
    {
        findrow();
    }

    void run(unsigned int pattern, std::int64_t count)
    {
        const std::int64_t visible = row ? std::clamp<std::int64_t>(pixels.width - x, 0, count) : 0;
        if (visible > 0 && pixels.bits == 4)
            putnibbles(row, x, pattern, visible);
        else if (visible > 0 && nibblecodes)
            putpairs(row + x, pattern, visible);
        else if (visible > 0)
            std::memset(row + x, static_cast<int>(pattern), static_cast<std::size_t>(visible));
        x += count;
    }
    void literal(const unsigned char *bytes, int count, bool nibbles);
    // The runs of RLE8 (RLE4 if fourbit, where the codes are nibbles) from bytes on
    // onto 8-bit rows, where no index is to be checked, while each takes no more than
    // 64 pixels and 64 more stay in the row: each placed as 64 bytes, of which the next
    // code's overwrite the rest.
    template <bool fourbit>
    std::size_t takeruns(const unsigned char *bytes, std::size_t room, unsigned int, bool checked)
    {
        if (fourbit != nibblecodes || checked || pixels.bits != 8 || !row)
            return 0;
        return placeruns(bytes, room);
    }
    void endline()
    {
        x = 0;
        ++y;
        findrow();
    }
    void move(int right, int up)
    {
        x += right;
        y += up;
        findrow();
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
    std::size_t placeruns(const unsigned char *bytes, std::size_t room);
    // The first visible pixels of a literal run, from the next on, in the row.
    void place(const unsigned char *bytes, std::int64_t visible, bool nibbles);
    // The row of the next pixel, or none above the top row.
    void findrow()
    {
        row = y < pixels.height
                  ? pixels.bytes.get() +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.rowstride)
                  : nullptr;
    }

    pixelbuffer &pixels;
    std::int64_t x = 0; // the next pixel's column
    std::int64_t y = 0; // its stored row, 0 at the bottom
    unsigned char *row = nullptr;
    const bool onerow;
    const bool nibblecodes;
};

#endif
