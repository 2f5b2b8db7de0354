// nibdump: a bitmap read and checked, its pixels handed on as held rows.
#ifndef NIBDUMP_BMP_READER_H
#define NIBDUMP_BMP_READER_H

#include "header.h"
#include "nibdump/input/bytesource.h"
#include "nibdump/picture/picture.h"
#include "nibdump/picture/pixelform.h"

#include <cstdint>
#include <memory>
#include <string>

// Reads a whole bitmap from source, the file from its start, into bitmap, checking in
// turn the headers, the form, the size, the pixel data and the colours, as needs asks:
// palette indices must fit in its indexbits(); a true-colour bitmap's pixels are
// handed on as colours (rows of 32 bits). The line that refuses it, or empty
// if it converts. A failed read
// refuses it as such. Uncompressed rows in a file of known size, knownsize, are left
// there, to be read as they are written; other pixels are held, in a buffer that
// grows only as bytes arrive where the size is not known (-1). Reads no byte that the
// picture does not need. Palette rows come 4 bits a pixel; 8 bits for an 8-bit bitmap
// read for pixels of 8 bits, whose indices need them all. Where needs asks for
// colours, the colour table is read into the picture's colours too.
std::string readbitmap(bytesource &source, std::int64_t knownsize, picture &bitmap,
                       const pixelneeds &needs = {});

#endif
