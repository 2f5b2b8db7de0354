// nibdump: the form that the text gives the pixels: bits a pixel, inverted or not,
// rows run on or each starting on a byte, or the pages of monochrome displays.
#ifndef NIBDUMP_WRITE_PIXELFORM_H
#define NIBDUMP_WRITE_PIXELFORM_H

struct pixelform {
    unsigned int bits = 4;   // a pixel: 1, 2, 4 or 8, 8 / bits to a byte
    bool invert = true;      // each pixel p written as 2^bits - 1 - p
    bool rowaligned = false; // each row starts on a byte of its own
    bool pages = false;      // 1 bit: pages of 8 rows, a byte a column, top row lowest
};

#endif
