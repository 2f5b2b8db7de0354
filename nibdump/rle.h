// nibdump: RLE8 and RLE4 data decoded into the 4-bit pixel buffer, bottom row first.
#ifndef NIBDUMP_RLE_H
#define NIBDUMP_RLE_H

#include "pixels.h"
#include "source.h"

// RLE8 and RLE4 data decoded into a pixel buffer of zeros; pixels that a code puts
// outside the picture are dropped, and those it skips stay index 0. RLE8 notes in
// stray the first index of 16 or more.
capture decoderle8(bytesource &source, pixelbuffer &pixels, strayindex &stray);
capture decoderle4(bytesource &source, pixelbuffer &pixels);

#endif
