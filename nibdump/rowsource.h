// nibdump: the one seam between reading a picture and writing it: its size, the form
// of its held rows (heldform.h) and the source that hands them on, top row first, its
// colours (colourtable.h), or its rows of colours (scanlines.h).
#ifndef NIBDUMP_ROWSOURCE_H
#define NIBDUMP_ROWSOURCE_H

#include "nibdump/colourtable.h"
#include "nibdump/heldform.h"
#include "nibdump/input/scanlines.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// The size of a picture in pixels, as the text states it.
struct geometry {
    std::int32_t width = 0;
    std::int32_t height = 0; // rows, whichever comes first in the file
};

// What the text asks of a picture's pixels.
struct pixelneeds {
    unsigned int bits = 4; // of the values written: 1, 2, 4 or 8
    bool grey = false;     // the values are grey levels of the pixels' colours
    bool colours = false;  // the palette's colours are needed
    bool dither = false;   // grey levels with the error of each diffused to the next

    // The bits that a palette index must fit in: all of an 8-bit bitmap's for grey.
    unsigned int indexbits() const { return grey ? 8 : bits; }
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
// blue, alpha), which the picture stage makes ready for the text (stage/pictures.h).
struct picture {
    geometry size;
    colourtable colours;
    std::unique_ptr<rowsource> rows;
    std::unique_ptr<scanlines> colourrows;
};

#endif
