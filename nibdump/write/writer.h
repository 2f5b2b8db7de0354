// nibdump: the text file's content, from the WIDTH line to the initialiser's end.
#ifndef NIBDUMP_WRITE_WRITER_H
#define NIBDUMP_WRITE_WRITER_H

#include "byteentries.h"
#include "console/blockwriter.h"
#include "declaration.h"
#include "nibdump/picture/scanlines.h"
#include "nibdump/picture/picture.h"
#include "nibdump/picture/pixelform.h"
#include "pixelvalues.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The text file's block: text gathered 1 MiB at a time; tests and fuzzing choose
// small ones.
const std::size_t textblocksize = std::size_t{1024} * 1024;

// The two "#define" lines and the initialiser's opening line.
void writepreamble(blockwriter &textfile, geometry size, const declaration &declared);

// The line that closes the initialiser.
void writeclosing(blockwriter &textfile);

// The whole text of a picture: the preamble, the palette's bytes if they come first,
// the entries of every pixel in the form asked for, pulled from rows until the last,
// the alpha levels gathered in alpha where they follow the pixels, the closing line,
// and the arrays after it (writeafter). The rows' indices fit the form's indexbits()
// and colours are the picture's, read where the form needs them. The picture fits the
// form's tiles (tilerefusal). False, with no closing line, if a read of the rows fails
// on the way.
bool writepicture(blockwriter &textfile, geometry size, rowsource &rows,
                  const declaration &declared = {}, const pixelform &form = {},
                  const colourtable &colours = {}, const alphaplane *alpha = nullptr);

// The whole text of a picture whose pixels are written as their own colours, from its
// rows of colours (4 bytes a pixel), as writepicture writes one of indices: 16-bit
// colours as numbers unless the form writes their bytes, tiles, the alpha levels.
bool writecolourpicture(blockwriter &textfile, geometry size, scanlines &rows,
                        const declaration &declared, const pixelform &form,
                        const alphaplane *alpha = nullptr);

// The entries of a picture's pixels, of size, pulled from rows until the last: the
// palette's bytes first where the form puts them there, then each pixel as its value
// in values (valuesfor), in the form asked for. The rows' indices fit the form's
// indexbits() and colours are the picture's. False if a read of the rows fails on the
// way.
bool writepixels(byteentries &entries, geometry size, rowsource &rows, const pixelform &form,
                 const colourtable &colours, const valuetable &values);

// The entries of a picture's pixels of size written as their own colours, from its rows
// of colours, as writecolourpicture writes them. False if a read fails on the way.
bool writecolourpixels(byteentries &entries, geometry size, scanlines &rows, const pixelform &form);

// The picture's width and height, a byte each, as --size-first puts them first.
void writesizefirst(byteentries &entries, geometry size);

// The array's opening for a picture declared as declared: the data of a descriptor's
// picture are named apart (descriptor.h).
void writeopening(blockwriter &textfile, geometry size, const declaration &declared,
                  const pixelform &form);

// What follows the pixels of a picture of size in its array, whose entries has written:
// the alpha levels where they come after the pixels in the same array, the closing
// line; the palette's array, the alpha's array, the descriptor, each where the form
// has one.
void writeafter(blockwriter &textfile, byteentries &entries, geometry size,
                const declaration &declared, const pixelform &form, const colourtable &colours,
                const alphaplane *alpha);

#endif
