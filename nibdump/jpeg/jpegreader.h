// nibdump: reading a JPEG file through libjpeg: its rows handed on as colours.
#ifndef NIBDUMP_JPEG_JPEGREADER_H
#define NIBDUMP_JPEG_JPEGREADER_H

#include "nibdump/input/bytesource.h"
#include "nibdump/picture/picture.h"
#include "nibdump/picture/pixelform.h"

#include <cstdint>
#include <string>

// Reads the JPEG file that source reads from its start, of knownsize bytes (-1 where
// the file can't tell), into read: its size and its rows of colours, each decoded
// when asked for, for the picture stage to make ready as needs asks. The line that
// refuses it, or empty: a file cut short "Incomplete JPEG file"; one the library
// finds broken, or damaged, "Broken JPEG file: " and the library's words; CMYK (and
// YCCK, its encoded form) "Unsupported JPEG colour space: CMYK".
std::string readjpeg(bytesource &source, std::int64_t knownsize, picture &read,
                     const pixelneeds &needs);

#endif
