// nibdump: the picture stage: a picture read from a file of any format it reads, told
// by its signature, and made ready, once, for what the text needs.
#ifndef NIBDUMP_STAGE_PICTURES_H
#define NIBDUMP_STAGE_PICTURES_H

#include "nibdump/input/bytesource.h"
#include "nibdump/picture/picture.h"
#include "nibdump/picture/pixelform.h"

#include <cstdint>
#include <string>

// Reads the picture that source reads from its start, of knownsize bytes (-1 where the
// file can't tell), into read, for pixels as needs asks, by the reader of its format
// (formatof), or refused as of none (notapicture). Then, once, as needs asks: indices
// as they stand; colours made indices of the palette of their first appearance, or
// grey levels (taketruecolour); under dither, grey levels dithered. The picture's rows
// are then indices, its colourrows none. The line that refuses it, or empty.
std::string readpicture(bytesource &source, std::int64_t knownsize, picture &read,
                        const pixelneeds &needs);

#endif
