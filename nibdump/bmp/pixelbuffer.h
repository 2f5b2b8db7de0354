// nibdump: pixels taken from a bitmap: the buffer that holds them as 4-bit (or 8-bit)
// rows, and how taking them ended.
#ifndef NIBDUMP_BMP_PIXELBUFFER_H
#define NIBDUMP_BMP_PIXELBUFFER_H

#include "header.h"
#include "nibdump/input/depths.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

// Held rows as the bitmap stores them: bottom row first, rowstride bytes apart, each
// row packed nibble bytes (the left pixel in the high nibble), then fill; or, where
// 8-bit indices are kept as they stand, a byte a pixel.
struct pixelbuffer {
    // The bytes come from malloc, calloc or realloc: a buffer of zeros costs no memory
    // until it is written, and a growing one need not be copied.
    struct release {
        void operator()(unsigned char *bytes) const { std::free(bytes); }
    };

    std::int32_t width = 0;
    std::int32_t height = 0;
    unsigned int bits = 4; // a pixel: 4, or 8
    std::int32_t rowstride = 0;
    std::unique_ptr<unsigned char, release> bytes;
    std::size_t size = 0; // bytes held, from the start of the pixel array

    // The form of each row held.
    heldform form() const { return heldformfor(width, bits); }
};

// Bytes from the start of the pixel array up to the last pixel byte of the top row:
// all that the picture's pixels take. None for a width or height of 0 or less.
inline std::uint64_t picturebytes(const pixelbuffer &pixels)
{
    if (pixels.width <= 0 || pixels.height <= 0)
        return 0;
    return static_cast<std::uint64_t>(pixels.height - 1) *
               static_cast<std::uint64_t>(pixels.rowstride) +
           pixels.form().rowbytes();
}

enum class capture {
    complete,   // all that the picture takes is held, or is there to be streamed
    incomplete, // the file does not hold it all
    nomemory,   // the pixel buffer could not be allocated
};

#endif
