// nibdump: the one seam between reading a picture and writing it: its size, its
// colours, the form of its held rows, and the source that hands them on, top row first.
#ifndef NIBDUMP_ROWSOURCE_H
#define NIBDUMP_ROWSOURCE_H

#include "nibdump/input/scanlines.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The size of a picture in pixels, as the text states it.
struct geometry {
    std::int32_t width = 0;
    std::int32_t height = 0; // rows, whichever comes first in the file
};

// A colour of the picture's palette, 8 bits a channel.
struct colour {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
};

// The picture's palette: the colour of each index it holds, index 0 first. An index
// past its end has no colour of its own, and shows black.
using colourtable = std::vector<colour>;

// A colour's lightness, 0 (black) to 255 (white): (299 R + 587 G + 114 B + 500) / 1000.
inline unsigned int lightness(const colour &shade)
{
    return (299U * shade.red + 587U * shade.green + 114U * shade.blue + 500U) / 1000U;
}

// The grey ramp of bits bits: value v of 2^bits - 1 the grey v 255 / (2^bits - 1), 0
// black, the largest white.
inline colourtable greyramp(unsigned int bits)
{
    const unsigned int top = (1U << bits) - 1;
    colourtable ramp;
    for (unsigned int value = 0; value <= top; ++value) {
        const auto grey = static_cast<unsigned char>(value * 255 / top);
        ramp.push_back({grey, grey, grey});
    }
    return ramp;
}

// What the text asks of a picture's pixels.
struct pixelneeds {
    unsigned int bits = 4; // of the values written: 1, 2, 4 or 8
    bool grey = false;     // the values are grey levels of the pixels' colours
    bool colours = false;  // the palette's colours are needed
    bool dither = false;   // grey levels with the error of each diffused to the next

    // The bits that a palette index must fit in: all of an 8-bit bitmap's for grey.
    unsigned int indexbits() const { return grey ? 8 : bits; }
};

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
inline heldform heldformfor(std::int32_t width, unsigned int bits)
{
    return {static_cast<std::uint64_t>(std::max(width, 0)), bits};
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

// The rows of a picture, top row first, in pieces of any size, held at the bits a
// pixel that bits() gives (heldform). The rows stored in a file, held in a buffer or
// decoded from compressed data all come this way.
class rowsource {
  public:
    explicit rowsource(unsigned int bits = 4) : pixelbits(bits) {}
    rowsource(const rowsource &) = delete;
    rowsource &operator=(const rowsource &) = delete;
    virtual ~rowsource() = default;

    // Points bytes at the next piece and gives its length; 0 after the last row, and
    // from a read that fails on the way.
    virtual std::size_t next(const unsigned char *&bytes) = 0;
    // True if a read failed before the last row.
    virtual bool failed() const { return false; }
    // Bits a pixel: 4 or 8.
    unsigned int bits() const { return pixelbits; }

  private:
    unsigned int pixelbits;
};

// A picture whose checks have passed: its size, and its rows, top row first, whatever
// form the file stores them in, of one of two kinds. Palette indices, rows, with their
// colours if they were asked for; or colours, colourrows, 4 bytes a pixel (red, green,
// blue, alpha), which the picture stage makes ready for the text (readypicture).
struct picture {
    geometry size;
    colourtable colours;
    std::unique_ptr<rowsource> rows;
    std::unique_ptr<scanlines> colourrows;
};

#endif
