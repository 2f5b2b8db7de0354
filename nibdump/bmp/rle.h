// nibdump: RLE8 and RLE4 data decoded into the pixel buffer, bottom row first.
#ifndef NIBDUMP_BMP_RLE_H
#define NIBDUMP_BMP_RLE_H

#include "nibdump/input/bytesource.h"
#include "pixelbuffer.h"

// RLE8 and RLE4 data decoded into a pixel buffer of zeros, of 4 bits a pixel (or, for
// RLE8, 8); pixels that a code puts outside the picture are dropped, and those it
// skips stay index 0. Each notes in stray the first index that needs more than
// fitbits bits.
capture decoderle8(bytesource &source, pixelbuffer &pixels, unsigned int fitbits,
                   strayindex &stray);
capture decoderle4(bytesource &source, pixelbuffer &pixels, unsigned int fitbits,
                   strayindex &stray);

#endif
