// nibdump: a stored row of palette indices of each depth, 1, 2, 4 or 8 bits a pixel,
// turned into a 4-bit row; and the check of stored indices against the colours of the
// pixel form, whatever the file's format.
#ifndef NIBDUMP_INPUT_DEPTHS_H
#define NIBDUMP_INPUT_DEPTHS_H

#include "nibdump/picture/picture.h"

#include <cstddef>
#include <cstdint>

// The first pixel in reading order (top row first, left to right, counted from 0)
// whose palette index the pixel form's colours can't hold.
struct strayindex {
    bool found = false;
    unsigned int index = 0;
    std::int64_t x = 0, y = 0;

    // Keeps the pixel at x, y if it comes before the one kept.
    void note(unsigned int pixel, std::int64_t column, std::int64_t row)
    {
        if (found && (row > y || (row == y && column >= x)))
            return;
        found = true;
        index = pixel;
        x = column;
        y = row;
    }
};

// Turns count bytes of a stored row of some depth, from its byte first on, into the
// 4-bit row at row. In a byte the leftmost pixel holds the highest bits.
using rowconverter = void (*)(const unsigned char *stored, std::size_t first, std::size_t count,
                              unsigned char *row);

// The converter of stored rows of bits bits a pixel into rows held at heldbits, 4 or
// 8: none (null) where the depths are the same, the stored rows being held rows as
// they stand; else the converter into 4-bit rows of 1, 2 or 8 bits.
rowconverter converterfor(unsigned int bits, unsigned int heldbits);

// The held row bytes that the first stored bytes of a row of bits bits turn into.
std::uint64_t heldbytes(std::uint64_t stored, unsigned int bits, unsigned int heldbits);

// The check of a row's stored palette indices, bits bits a pixel, against the colours
// of fitbits bits: each pixel must be an index under 2^fitbits. Pieces of a row are
// told by their first byte; the fill after a row's last pixel is never looked at.
class indexcheck {
  public:
    indexcheck(unsigned int bits, unsigned int fitbits, std::uint64_t width);

    // False where every index that the depth can store fits.
    bool needed() const { return fitbits < bits; }
    // True if each pixel of count stored bytes of a row, from its byte first on, fits.
    bool fits(const unsigned char *stored, std::uint64_t first, std::size_t count) const;
    // Notes in stray the first of those pixels that does not fit, in row y.
    void note(const unsigned char *stored, std::uint64_t first, std::size_t count, std::int64_t y,
              strayindex &stray) const;

  private:
    unsigned int bits;
    unsigned int fitbits;
    std::uint64_t width;
    std::uint64_t rowbytes;
    unsigned int over;     // the bits of a stored byte that only an index too great sets
    unsigned int lastover; // of those, the ones of pixels in a row's last byte
};

#endif
