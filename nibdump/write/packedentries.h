// nibdump: the entries of held rows packed into pixels of 1, 2, 4 or 8 bits, rows run
// on or each starting on a byte of its own.
#ifndef NIBDUMP_WRITE_PACKEDENTRIES_H
#define NIBDUMP_WRITE_PACKEDENTRIES_H

#include "byteentries.h"
#include "nibdump/rowsource.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The entries of a picture's pixels, fed its held rows (4 or 8 bits a pixel) top row
// first, in pieces of any size: bits bits a pixel, 8 / bits to a byte, the leftmost
// pixel in the highest bits. Every index fits in bits bits. Rows run on with no break,
// or, aligned, each starts on a byte of its own; the pixels that fill a row's last
// byte, or the last byte, count as index 0.
class packedentries {
  public:
    packedentries(byteentries &entries, std::int32_t width, unsigned int heldbits,
                  unsigned int bits, bool rowaligned);

    void put(const unsigned char *rows, std::size_t count);
    // After the last row: the last byte, filled.
    void finish();

  private:
    // Adds the lowest count bits of value, at most 32, after those pending.
    void push(std::uint32_t value, unsigned int count);
    void fillbyte();

    byteentries &entries;
    rowcuts cuts;
    const unsigned int bits; // of a pixel written
    const bool rowaligned;
    const unsigned int heldbytebits;         // bits written for the pixels of a whole held byte
    std::array<std::uint16_t, 256> packed{}; // those bits, for each held byte
    std::uint64_t pending = 0;               // bits not yet written, the lowest pendingbits of it
    unsigned int pendingbits = 0;
    unsigned char out[4096]{}; // whole bytes waiting for their entries
    std::size_t outcount = 0;
};

#endif
