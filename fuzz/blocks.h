// Fuzz targets: the block sizes of the stream classes, chosen by a byte of the input.
#ifndef FUZZ_BLOCKS_H
#define FUZZ_BLOCKS_H

#include <algorithm>
#include <cstddef>
#include <cstdint>

// A block of 16 bytes, or least, up to about 4 KB, small ones the most often.
inline std::size_t blockfrom(std::uint8_t choice, std::size_t least)
{
    return std::max<std::size_t>(least, 16 + std::size_t{choice} * choice / 16);
}

#endif
