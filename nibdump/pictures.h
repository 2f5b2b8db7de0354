// nibdump: a picture read from a file of any format it reads, told by its signature,
// and made ready for the text.
#ifndef NIBDUMP_PICTURES_H
#define NIBDUMP_PICTURES_H

#include "nibdump/input/bytesource.h"
#include "nibdump/rowsource.h"

#include <cstdint>
#include <string>

// Reads the picture that source reads from its start, of knownsize bytes (-1 where the
// file can't tell), into bitmap, for pixels as needs asks, by the reader of its format
// (formatof), or refused as of none (notapicture); under dither, its grey levels then
// dithered. The line that refuses it, or empty.
std::string readpicture(bytesource &source, std::int64_t knownsize, picture &bitmap,
                        const pixelneeds &needs);

#endif
