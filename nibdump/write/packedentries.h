// nibdump: the entries of held rows packed into pixels of 1, 2, 4 or 8 bits, rows run
// on or each starting on a byte of its own.
#ifndef NIBDUMP_WRITE_PACKEDENTRIES_H
#define NIBDUMP_WRITE_PACKEDENTRIES_H

#include "byteentries.h"
#include "nibdump/picture/picture.h"
#include "nibdump/picture/pixelform.h"
#include "pixelvalues.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The bytes of a picture's pixels, fed its held rows (4 or 8 bits a pixel) top row
// first, in pieces of any size: each index written as its value (values), which fits
// in the form's bits, 8 / bits pixels to a byte, the leftmost pixel in the highest
// bits, or in the lowest where the form puts the least significant first. Rows run on
// with no break, or, aligned (and in tiles), each starts on a byte of its own; the
// pixels that fill a row's last byte, or the last byte, are value 0.
class packedentries {
  public:
    packedentries(bytesink &entries, std::uint64_t width, unsigned int heldbits,
                  const pixelform &form, const valuetable &values);

    void put(const unsigned char *rows, std::size_t count);
    // After the last row: the last byte, filled.
    void finish();

  private:
    // Adds the lowest count bits of value, at most 32, after those pending.
    void push(std::uint32_t value, unsigned int count);
    void fillbyte();
    // The bytes of count held bytes, each whole bytes, none pending before them.
    void putwhole(const unsigned char *rows, std::size_t count);

    bytesink &entries;
    rowcuts cuts;
    const unsigned int bits; // of a pixel written
    const bool rowaligned;
    const unsigned int heldbytebits;         // bits written for the pixels of a whole held byte
    std::array<std::uint16_t, 256> packed{}; // those bits, for each held byte
    std::array<unsigned char, 16> single{};  // the bits of a byte's single high-nibble pixel
    std::array<unsigned char, 256> order{};  // each byte written, its pixels in their order
    // Where a held byte's bits are whole bytes, those bytes as written, in order; where
    // they are one byte, whether it is the held byte, or the held byte's nibbles swapped.
    std::array<std::uint16_t, 256> wholebytes{};
    bool asheld = false;
    bool swapped = false;
    std::uint64_t pending = 0; // bits not yet written, the lowest pendingbits of it
    unsigned int pendingbits = 0;
    unsigned char out[4096]{}; // whole bytes waiting for their entries
    std::size_t outcount = 0;
};

#endif
