// nibdump: RLE8 and RLE4 data decoded into the pixel buffer, bottom row first.
#include "rle.h"
#include "canvas.h"
#include "rledecode.h"

capture decoderle8(bytesource &source, pixelbuffer &pixels, unsigned int fitbits, strayindex &stray)
{
    canvas picture(pixels);
    return decodecodes<false>(source, picture, fitbits, stray);
}

capture decoderle4(bytesource &source, pixelbuffer &pixels, unsigned int fitbits, strayindex &stray)
{
    canvas picture(pixels);
    return decodecodes<true>(source, picture, fitbits, stray);
}
