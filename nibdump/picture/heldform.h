// nibdump: the form of held rows, 4 or 8 bits a pixel, their pixels, and where a
// row's pieces end.
#ifndef NIBDUMP_PICTURE_HELDFORM_H
#define NIBDUMP_PICTURE_HELDFORM_H

#include <algorithm>
#include <cstddef>
#include <cstdint>

// The bytes of a row of width pixels of bits bits that hold pixels.
constexpr std::uint64_t rowbytesfor(std::uint64_t width, unsigned int bits)
{
    return (width * bits + 7) / 8;
}

// The bits a pixel that rows are held at, for pixels stored with storedbits bits that
// must fit in fitbits bits: 8 where 8-bit indices must be kept as they stand, else 4.
constexpr unsigned int heldbitsfor(unsigned int storedbits, unsigned int fitbits)
{
    return fitbits == 8 && storedbits == 8 ? 8 : 4;
}

// Held rows of width pixels of bits bits, 4 or 8. A 4-bit row takes (width + 1) / 2
// bytes, the left pixel of each byte in its high nibble; an odd width leaves the
// row's last byte one pixel, in its high nibble, the low nibble unused. An 8-bit row
// takes a byte a pixel.
struct heldform {
    std::uint64_t width = 0;
    unsigned int bits = 4;

    std::uint64_t rowbytes() const { return rowbytesfor(width, bits); }
    // True where a row's last byte holds a single pixel, in its high nibble.
    bool halflast() const { return bits == 4 && width % 2 != 0; }
};

// The pixels of a byte of a held 4-bit row: the left one in its high nibble.
inline unsigned int leftpixel(unsigned char byte)
{
    return byte >> 4;
}
inline unsigned int rightpixel(unsigned char byte)
{
    return byte & 15U;
}

// Pixel x of a held row of bits bits, 4 or 8.
inline unsigned int heldpixel(const unsigned char *row, std::uint64_t x, unsigned int bits)
{
    if (bits == 8)
        return row[x];
    return x % 2 == 0 ? leftpixel(row[x / 2]) : rightpixel(row[x / 2]);
}

// The held form of rows width pixels wide, a width below 0 holding none.
inline heldform heldformfor(std::int64_t width, unsigned int bits)
{
    return {static_cast<std::uint64_t>(width < 0 ? 0 : width), bits};
}

// Follows held rows that come in pieces of any size, cutting each piece at the end of
// its row, so that a writer knows which byte holds a row's single last pixel.
class rowcuts {
  public:
    // Bytes of a piece that belong to the current row.
    struct cut {
        std::size_t taken; // bytes of the current row in the piece
        std::size_t whole; // of those, the bytes whose every pixel is one of the row's
        bool rowend;       // the piece reaches the row's end
        bool single() const { return whole < taken; } // byte whole holds one pixel
    };

    explicit rowcuts(const heldform &form)
        : rowbytes(static_cast<std::size_t>(form.rowbytes())), halflast(form.halflast()),
          rowleft(rowbytes)
    {
    }

    // The cut of the next count bytes, at most up to the current row's end; the row
    // after it is current once the cut reaches its end.
    cut next(std::size_t count)
    {
        const std::size_t taken = std::min(count, rowleft);
        const bool rowend = taken == rowleft;
        rowleft = rowend ? rowbytes : rowleft - taken;
        return {taken, rowend && halflast ? taken - 1 : taken, rowend};
    }

  private:
    const std::size_t rowbytes;
    const bool halflast;
    std::size_t rowleft; // bytes of the current row still to come
};

#endif
