// nibdump: the text file's content, from the WIDTH line to the initialiser's end.
#ifndef NIBDUMP_WRITE_WRITER_H
#define NIBDUMP_WRITE_WRITER_H

#include "console/blockwriter.h"
#include "declaration.h"
#include "nibdump/rowsource.h"
#include "pixelform.h"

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
// the closing line, and the palette's array if it has one. The rows' indices fit the
// form's indexbits() and colours are the picture's, read where the form needs them.
// The picture fits the form's tiles (tilerefusal). False, with no closing line, if a
// read of the rows fails on the way.
bool writepicture(blockwriter &textfile, geometry size, rowsource &rows,
                  const declaration &declared = {}, const pixelform &form = {},
                  const colourtable &colours = {});

#endif
