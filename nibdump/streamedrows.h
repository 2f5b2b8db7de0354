// nibdump: uncompressed rows in a file of known size, read top row first with
// positioned reads a block at a time (from the pixel array's end backwards for rows
// stored bottom row first).
#ifndef NIBDUMP_STREAMEDROWS_H
#define NIBDUMP_STREAMEDROWS_H

#include "bitmap.h"
#include "depths.h"
#include "pixels.h"
#include "rowsource.h"
#include "source.h"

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
    const std::unique_ptr<unsigned char[]> block;
    const std::uint64_t perblock; // rows a block holds; 0 where a row is wider
    std::uint64_t row = 0;        // the next row, from the top
    std::uint64_t rowfirst = 0;   // where the next piece of a wide row starts
    std::uint64_t inblock = 0;    // rows read into the block
    std::uint64_t taken = 0;      // of those, rows handed on
    bool readfailed = false;
};

// Notes in stray the first index of 16 or more of 8-bit rows (the other depths can't
// hold one), reading them all unless one is found; incomplete if a read fails.
capture checkstreamed(bytesource &source, const storedrows &rows, strayindex &stray);

// The stored rows as 4-bit rows: those of 4 bits as they stand, the other depths
// turned into 4-bit rows a few KiB at a time.
class streamedrows : public rowsource {
  public:
    streamedrows(bytesource &source, const storedrows &rows);
    std::size_t next(const unsigned char *&bytes) override;
    // True if a read failed, or an 8-bit index of 16 or more turned up, which the check
    // of the rows before did not find.
    bool failed() const override { return pieces.failed() || changed; }
    const storedrows &stored() const { return pieces.stored(); }

  private:
    storedpieces pieces;
    const rowconverter convert;
    const std::uint64_t fourbitrow; // bytes of a 4-bit row
    const std::size_t chunk;        // stored bytes that fill converted
    const unsigned char *piece = nullptr;
    std::size_t piecelength = 0;
    std::size_t done = 0; // bytes of the piece converted
    std::uint64_t first = 0;
    bool changed = false;
    unsigned char converted[4096]{};
};

#endif
