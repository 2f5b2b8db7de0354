// nibdump: the layouts of a picture's pixels in its array's bytes, a row of a table
// each: how rows of pixels become bytes, how many bytes a picture takes, and where
// each pixel's bits lie, as a program that reads the array finds them.
#ifndef NIBDUMP_WRITE_LAYOUTS_H
#define NIBDUMP_WRITE_LAYOUTS_H

#include "byteentries.h"
#include "nibdump/picture/geometry.h"
#include "nibdump/picture/pixelform.h"
#include "nibdump/picture/rowsource.h"
#include "pixelvalues.h"

#include <cstdint>

struct layout {
    const char *name; // "rows", "aligned rows", "pages", "colours"
    // True where the form lays its pixels out so.
    bool (*takes)(const pixelform &form);
    // The rows of pixels a line holds: 1, or a page's 8. Tiles are cut from lines.
    unsigned int linerows;
    // The bits that a column of a line takes: a pixel's value, a page's byte, a
    // colour's bytes.
    unsigned int (*columnbits)(const pixelform &form);
    // The bytes of the pixels of a picture of width x height, tiles aside.
    std::uint64_t (*bytes)(std::uint64_t width, std::uint64_t height, const pixelform &form);
    // The bit of those bytes where the value of the pixel at x, y starts, counted from
    // a byte's highest bit (lowest under lsb-first); of a page, the pixel's own bit.
    std::uint64_t (*bitof)(std::uint64_t x, std::uint64_t y, std::uint64_t width,
                           const pixelform &form);
    // Pours rows of width pixels (indices written as values, or colours) into laidout,
    // which orders them into tiles or is entries itself, until the last.
    void (*pour)(rowsource &rows, byteentries &entries, bytesink &laidout, std::uint64_t width,
                 const pixelform &form, const valuetable &values);
};

// The layout of the form's pixels.
const layout &layoutof(const pixelform &form);

// The bytes of the pixels of a picture of size in the form, in its layout.
std::uint64_t pixelbytes(geometry size, const pixelform &form);

// The bit of those bytes where the pixel at x, y of a picture width pixels wide
// starts, in laid, the form's layout (layoutof), and its tiles.
std::uint64_t pixelbit(const layout &laid, std::uint64_t x, std::uint64_t y, std::uint64_t width,
                       const pixelform &form);

// Pours the rows of a picture of size into entries, laid out in the form and its
// tiles, each index written as its value; false if a read of the rows failed.
bool pourpixels(rowsource &rows, byteentries &entries, geometry size, const pixelform &form,
                const valuetable &values);

#endif
