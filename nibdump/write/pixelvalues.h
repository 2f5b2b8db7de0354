// nibdump: the value that each palette index is written as: the index itself, or the
// grey level of its colour.
#ifndef NIBDUMP_WRITE_PIXELVALUES_H
#define NIBDUMP_WRITE_PIXELVALUES_H

#include "nibdump/picture/picture.h"
#include "nibdump/picture/pixelform.h"

#include <array>

// The value of each index 0 to 255, before any inversion.
using valuetable = std::array<unsigned char, 256>;

// The grey level of a lightness in pixels of bits bits, 0 to 2^bits - 1, rounded to
// the nearest.
unsigned int greylevel(unsigned int lightness, unsigned int bits);

// The values that form asks for: under grey, the grey level of each index's colour in
// colours (black for an index past its end); else each index as it stands.
valuetable valuesfor(const pixelform &form, const colourtable &colours);

// True where each index is written as itself.
bool asindices(const valuetable &values);

#endif
