// nibdump: a stored row of each depth, 1, 2, 4 or 8 bits a pixel, turned into a 4-bit
// row; and the check of 8-bit palette indices.
#ifndef NIBDUMP_DEPTHS_H
#define NIBDUMP_DEPTHS_H

#include "pixels.h"

#include <cstddef>
#include <cstdint>

// Turns count bytes of a stored row of some depth, from its byte first on, into the
// 4-bit row at row. In a byte the leftmost pixel holds the highest bits.
using rowconverter = void (*)(const unsigned char *stored, std::size_t first, std::size_t count,
                              unsigned char *row);

// The converter of rows of bits bits a pixel: 1, 2 or 8; none (null) for 4, whose
// stored rows are 4-bit rows as they stand.
rowconverter converterfor(unsigned int bits);

// The 4-bit row bytes that the first stored bytes of a row of bits bits turn into.
std::uint64_t fourbitbytes(std::uint64_t stored, unsigned int bits);

// True if each of count 8-bit pixels is an index under 16.
bool indicesfit(const unsigned char *stored, std::size_t count);

// Notes in stray the first index of 16 or more among count 8-bit pixels of row y,
// from column first on.
void checkindices(const unsigned char *stored, std::size_t first, std::size_t count, std::int64_t y,
                  strayindex &stray);

#endif
