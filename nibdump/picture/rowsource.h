// nibdump: a picture's held rows as they are handed on, top row first, in pieces of
// any size, and whole rows gathered from them.
#ifndef NIBDUMP_PICTURE_ROWSOURCE_H
#define NIBDUMP_PICTURE_ROWSOURCE_H

#include "nibdump/picture/heldform.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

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

#endif
