// nibdump: the one seam between reading a picture and writing it: its size, the form
// of its held rows (heldform.h) and the source that hands them on, top row first, its
// colours (colourtable.h), or its rows of colours (scanlines.h), and the alpha levels
// gathered for the text (alphaplane.h).
#ifndef NIBDUMP_ROWSOURCE_H
#define NIBDUMP_ROWSOURCE_H

#include "nibdump/alphaplane.h"
#include "nibdump/colourtable.h"
#include "nibdump/framing.h"
#include "nibdump/heldform.h"
#include "nibdump/input/scanlines.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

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
    bool dither = false;   // grey levels, or colours, with each one's error diffused
    // The pixels are handed on as colours (colourrows), each with its alpha: for
    // colours written as they are, or for the alpha levels that are the picture.
    bool colourrows = false;
    unsigned int channelbits[3] = {8, 8, 8}; // the bits of red, green and blue written
    colour background;                       // what colours are blended over (colourpass.h)
    bool writesalpha = false;                // the text writes each colour's alpha: none is blended
    bool alphamap = false;                   // the alpha levels of alphaplane bits are the picture
    // A row that fails may end the text, which is thrown away then: rows need no
    // check before.
    bool onepass = false;
    // The bits of each pixel's alpha level gathered as the rows are handed on
    // (alphaplane.h), to be written after the pixels; 0 for none.
    unsigned int alphaplane = 0;
    framing frames; // the cells cut from the picture, and how each is turned

    // The bits that a palette index must fit in: all of an 8-bit bitmap's for grey
    // levels and colours.
    unsigned int indexbits() const { return grey || colourrows ? 8 : bits; }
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
    // The line that refuses the picture where the rows found it refused on the way, as
    // rows read once find it; empty where a failure is a failed read.
    virtual std::string refusal() const { return ""; }
    // Bits a pixel: 4 or 8.
    unsigned int bits() const { return pixelbits; }

  private:
    unsigned int pixelbits;
};

// Whole held rows gathered from the pieces of rows, of any size, a row at a time.
class rowgatherer {
  public:
    explicit rowgatherer(rowsource &rows) : rows(rows) {}

    // Fills row, its size a held row's bytes, with the next row: false once the rows
    // end, before it or inside it (cut()).
    bool next(std::vector<unsigned char> &row) { return next(row.data(), row.size()); }
    // Fills the size bytes at row with the next row, as next does; a null row reads
    // past it.
    bool next(unsigned char *row, std::size_t size)
    {
        for (std::size_t have = 0; have < size;) {
            if (pieceleft == 0 && (pieceleft = rows.next(piece)) == 0) {
                cutshort = have > 0;
                return false;
            }
            const std::size_t taken = std::min(pieceleft, size - have);
            if (row)
                std::memcpy(row + have, piece, taken);
            have += taken;
            piece += taken; // a piece may run on into the next row
            pieceleft -= taken;
        }
        return true;
    }
    // True where the rows ended inside a row.
    bool cut() const { return cutshort; }

  private:
    rowsource &rows;
    const unsigned char *piece = nullptr;
    std::size_t pieceleft = 0; // bytes of the piece not yet gathered
    bool cutshort = false;
};

// A picture whose checks have passed: its size, and its rows, top row first, whatever
// form the file stores them in, of one of two kinds. Palette indices, rows, with their
// colours if they were asked for; or colours, colourrows, 4 bytes a pixel (red, green,
// blue, alpha), which the picture stage makes ready for the text (stage/pictures.h).
struct picture {
    geometry size;
    colourtable colours;
    // The alpha of each palette index, where the file gives them; empty where every
    // index is opaque.
    std::vector<unsigned char> alphas;
    // The alpha levels gathered as the rows are handed on, where the needs ask for them.
    std::unique_ptr<alphaplane> alpha;
    std::unique_ptr<rowsource> rows;
    std::unique_ptr<scanlines> colourrows;
    bool opaque = false; // the file holds no alpha: every pixel of its colours is opaque
    // The frames whose rows come one frame after the other, each of the same size, and
    // true where the text writes them as frames (cells cut from a sheet).
    std::uint64_t framecount = 1;
    bool framed = false;
    // Of an animation: how long each frame is shown, in milliseconds, as the file
    // states it, and the times it is played, 0 for ever; no delays for a still picture.
    std::vector<unsigned int> delays;
    int loops = 0;
    // How the picture is turned to stand as viewers show it (a photo's EXIF
    // orientation), before it is cut into frames.
    turning orientation;

    // The size of each frame.
    geometry framesize() const
    {
        return {size.width, static_cast<std::int32_t>(
                                static_cast<std::uint64_t>(std::max(size.height, 0)) / framecount)};
    }
};

#endif
