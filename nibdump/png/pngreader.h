// nibdump: a PNG file read and checked, its pixels handed on as held rows.
#ifndef NIBDUMP_PNG_PNGREADER_H
#define NIBDUMP_PNG_PNGREADER_H

#include "nibdump/input/bytesource.h"
#include "nibdump/picture/picture.h"
#include "nibdump/picture/pixelform.h"

#include <cstdint>
#include <string>

// Reads a whole PNG file from source, the file from its start, into read, decoding
// every row once for the checks before the text (the chunks' checksums, the stream,
// the colours, as needs asks) and again, a row at a time, as the text is written; a
// file that can't tell its size (knownsize -1) is kept in memory for that. Palette
// files and grey ones of up to 8 bits give each pixel's index as it stands, the grey
// ones with the grey ramp of their depth as palette; the others are handed on as
// colours (rows of 32 bits), any transparent colour applied, as are palette
// and grey files whose tRNS makes a colour transparent where needs asks for colours.
// The line that refuses it, or empty.
std::string readpng(bytesource &source, std::int64_t knownsize, picture &read,
                    const pixelneeds &needs = {});

#endif
