// nibdump: a picture's held rows as they are handed on, top row first, in pieces of
// any size, and whole rows gathered from them.
#ifndef NIBDUMP_PICTURE_ROWSOURCE_H
#define NIBDUMP_PICTURE_ROWSOURCE_H

#include "nibdump/picture/heldform.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// The bytes of a colour pixel: red, green, blue, alpha.
constexpr unsigned int colourbytes = 4;
// A pixel whose alpha is below this is transparent.
constexpr unsigned int opaquealpha = 128;
// The bits a pixel of colours takes in rows of colours.
constexpr unsigned int colourbits = 8 * colourbytes;

// The rows of a picture, top row first, of the one kind that bits() names: palette
// indices held at 4 or 8 bits a pixel (heldform), in pieces of any size; or colours,
// 32 bits a pixel (red, green, blue, alpha, a byte each), a whole row a piece. A
// decoder's rows of indices as they are stored (1, 2, 4 or 8 bits, the leftmost pixel
// in a byte's highest bits) come a whole row a piece too. The rows stored in a file,
// held in a buffer, decoded from compressed data or made by the stage all come this
// way; some can be read again from the top, as a first pass before the text needs.
class rowsource {
  public:
    explicit rowsource(unsigned int bits = 4) : pixelbits(bits) {}
    rowsource(const rowsource &) = delete;
    rowsource &operator=(const rowsource &) = delete;
    virtual ~rowsource() = default;

    // Points bytes at the next piece and gives its length; 0 after the last row, and
    // from a read that fails on the way.
    virtual std::size_t next(const unsigned char *&bytes) = 0;
    // Starts again from the top row; false if the rows can't.
    virtual bool restart() { return false; }
    // True if a read failed before the last row.
    virtual bool failed() const { return false; }
    // The line that refuses the picture where the rows found it refused on the way, as
    // rows read once find it; empty where a failure is a failed read.
    virtual std::string refusal() const { return ""; }
    // Bits a pixel: 4 or 8 of held indices, 32 of colours, or a decoder's stored bits.
    unsigned int bits() const { return pixelbits; }
    // True for rows of colours.
    bool colours() const { return pixelbits == colourbits; }

  protected:
    // The rows come at bits a pixel from here on: for a decoder that knows them once
    // its file is open.
    void comeat(unsigned int bits) { pixelbits = bits; }

  private:
    unsigned int pixelbits;
};

// Rows that come whole, a row a piece, and that have failed once a line refuses them
// (a failed read among them: readerror).
class wholerows : public rowsource {
  public:
    // Rows of width pixels of bits bits, where they are known before the first row.
    explicit wholerows(unsigned int bits = colourbits, std::uint64_t width = 0)
        : rowsource(bits), rowbytes(rowbytesfor(width, bits))
    {
    }
    std::size_t next(const unsigned char *&row) final
    {
        return nextrow(row) ? static_cast<std::size_t>(rowbytes) : 0;
    }
    bool failed() const override { return !refusal().empty(); }

  protected:
    // Points row at the next row, whole; false after the last row, and once one fails.
    virtual bool nextrow(const unsigned char *&row) = 0;
    // The rows come at bits a pixel, bytes bytes a row, from here on: for a decoder
    // that knows them once its file is open.
    void comeas(unsigned int bits, std::uint64_t bytes)
    {
        comeat(bits);
        rowbytes = bytes;
    }

  private:
    std::uint64_t rowbytes;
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
    // Forgets the piece in hand, for rows started again from the top.
    void restart()
    {
        piece = nullptr;
        pieceleft = 0;
        cutshort = false;
    }

  private:
    rowsource &rows;
    const unsigned char *piece = nullptr;
    std::size_t pieceleft = 0; // bytes of the piece not yet gathered
    bool cutshort = false;
};

#endif
