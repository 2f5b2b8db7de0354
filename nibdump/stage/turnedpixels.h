// nibdump: rows of pixels copied, mirrored and turned sideways, for frames cut from a
// picture and turned; pixels of 4 bits (held rows, the left pixel in a byte's high
// nibble), 8 bits, or 32 (colours).
#ifndef NIBDUMP_STAGE_TURNEDPIXELS_H
#define NIBDUMP_STAGE_TURNEDPIXELS_H

#include "frameplan.h"

#include <cstddef>
#include <cstdint>

// The rows of a frame turned sideways made at a time: 128 of the cell's columns, whose
// 4-bit pixels fill a cache line of each of its rows.
constexpr std::size_t sidewaysblock = 128;

// size bytes, not cleared, for a buffer that a picture fills, freed by std::free: where
// the system can, in pages of 2 MiB, so that filling it costs a few page faults, not one
// a 4 KiB page. Null if there is no memory for it.
unsigned char *largebytes(std::size_t size);

// Copies width pixels of bits bits from column left of from to out.
void copypixels(unsigned char *out, const unsigned char *from, std::uint64_t left,
                std::uint64_t width, unsigned int bits);

// Copies width pixels of bits bits from column last of from down to column last -
// width + 1 to out, the last first: a row mirrored.
void mirrorpixels(unsigned char *out, const unsigned char *from, std::uint64_t last,
                  std::uint64_t width, unsigned int bits);

// Fills count rows (at most sidewaysblock) of a frame of plan turned sideways, from row
// first on, rowbytes apart at out, cleared before: a block of the cell's columns, each a
// row, read down the cell's rows, which are stride bytes apart at rows, the cell's
// column 0 at column left; pixels of bits bits.
void sidewaysrows(unsigned char *out, std::size_t rowbytes, std::uint64_t first, std::size_t count,
                  const unsigned char *rows, std::uint64_t stride, std::uint64_t left,
                  const frameplan &plan, unsigned int bits);

#endif
