// nibdump: the bitmap's colour table, between the information header and the pixel
// array.
#ifndef NIBDUMP_BMP_COLOURS_H
#define NIBDUMP_BMP_COLOURS_H

#include "header.h"
#include "nibdump/input/bytesource.h"
#include "nibdump/picture/picture.h"

#include <cstdint>

// Where the colour table lies: right after the information header, entries of 4 bytes
// (blue, green, red, unused), 3 after an OS/2 1.x header; as many as the header's
// count of colours used says, 2^bits where it says 0 or more than that. Only the
// entries that end before the pixel array count.
struct colourplace {
    std::uint64_t start = 0; // from the file's start
    std::uint64_t bytes = 0; // of whole entries
    unsigned int entrysize = 4;
};

colourplace colourplacefor(const bitmapheader &header);

// Reads the colour table from source, which stands at headerend, the end of the
// headers read, into colours: its entries up to the file's end, if that comes first.
// The bytes taken from headerend on.
std::uint64_t readcolours(bytesource &source, const bitmapheader &header, std::uint64_t headerend,
                          colourtable &colours);

#endif
