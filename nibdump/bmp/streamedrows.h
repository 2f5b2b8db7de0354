// nibdump: uncompressed rows in a file of known size, read top row first with
// positioned reads a block at a time (from the pixel array's end backwards for rows
// stored bottom row first).
#ifndef NIBDUMP_BMP_STREAMEDROWS_H
#define NIBDUMP_BMP_STREAMEDROWS_H

#include "header.h"
#include "nibdump/input/bytesource.h"
#include "nibdump/input/depths.h"
#include "nibdump/picture/picture.h"
#include "pixelbuffer.h"

#include <cstdint>
#include <memory>

// The stored rows, top row first, a block of the source's size at a time: each row,
// or each piece of a row wider than the block, as it stands in the file. Pieces start
// at a multiple of 8 bytes, so that they turn into whole bytes of 4-bit pixels.
class storedpieces {
  public:
    storedpieces(bytesource &source, const storedrows &rows);

    // Points stored at the next piece, count bytes from byte first of row y, counted
    // from the top, and gives count; 0 at the end, and from a read that fails.
    std::size_t next(const unsigned char *&stored, std::uint64_t &first, std::uint64_t &y);
    bool failed() const { return readfailed; }
    const storedrows &stored() const { return rows; }

  private:
    bytesource &source;
    const storedrows rows;
    const std::uint64_t stride;
    const std::uint64_t rowbytes;
    const std::size_t blocksize;
    readblock block;
    const unsigned char *blockbytes = nullptr; // where the last block read landed
    const std::uint64_t perblock;              // rows a block holds; 0 where a row is wider
    std::uint64_t row = 0;                     // the next row, from the top
    std::uint64_t rowfirst = 0;                // where the next piece of a wide row starts
    std::uint64_t inblock = 0;                 // rows read into the block
    std::uint64_t taken = 0;                   // of those, rows handed on
    bool readfailed = false;
};

// Notes in stray the first index that needs more than fitbits bits, reading all the
// rows unless one is found; none are read where the depth can't store one (8-bit rows
// against 4 bits, as 4-bit rows against 1 or 2, can). Incomplete if a read fails.
capture checkstreamed(bytesource &source, const storedrows &rows, unsigned int fitbits,
                      strayindex &stray);

// The stored rows as held rows of heldbits bits a pixel: those of that depth as they
// stand, the other depths turned into 4-bit rows a few KiB at a time. fitbits are
// the bits of the colours that the rows were checked against.
class streamedrows : public rowsource {
  public:
    streamedrows(bytesource &source, const storedrows &rows, unsigned int heldbits,
                 unsigned int fitbits);
    std::size_t next(const unsigned char *&bytes) override;
    // True if a read failed, or an index that does not fit turned up, which the check
    // of the rows before did not find.
    bool failed() const override { return pieces.failed() || changed; }
    const storedrows &stored() const { return pieces.stored(); }

  private:
    storedpieces pieces;
    const rowconverter convert;
    const indexcheck check;
    const std::uint64_t heldrow; // bytes of a held row
    const std::size_t chunk;     // stored bytes that fill converted
    const unsigned char *piece = nullptr;
    std::size_t piecelength = 0;
    std::size_t done = 0; // bytes of the piece converted
    std::uint64_t first = 0;
    bool changed = false;
    unsigned char converted[4096]{};
};

#endif
