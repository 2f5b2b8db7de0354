// nibdump: the picture's palette as the text writes it: a colour for each value a
// pixel is written as, in bytes or 16-bit numbers.
#ifndef NIBDUMP_WRITE_PALETTE_H
#define NIBDUMP_WRITE_PALETTE_H

#include "console/blockwriter.h"
#include "declaration.h"
#include "nibdump/picture/picture.h"
#include "nibdump/picture/pixelform.h"

#include <cstdint>
#include <vector>

// True for the formats whose entries are 16-bit numbers, not bytes.
bool wordentries(paletteformat format);

// The colour of every pixel written as each value v, 0 to 2^bits - 1: that of index v
// in colours, of index 2^bits - 1 - v where the form inverts; black for an index past
// colours' end.
colourtable writtencolours(const pixelform &form, const colourtable &colours);

// The palette's entries in the form's colour format (colourformats.h), a colour a
// value: bytes, or 16-bit numbers.
std::vector<std::uint32_t> paletteentries(const pixelform &form, const colourtable &colours);

// The palette's array of its own, after the picture's: "<type> <name>_palette[] = {",
// its entries and the closing line. Bytes are written as the picture's entries are;
// 16-bit numbers as "0x%04x," entries, on the same lines, the array of palettetype.
void writepalettearray(blockwriter &textfile, const declaration &declared, const pixelform &form,
                       const colourtable &colours);

#endif
