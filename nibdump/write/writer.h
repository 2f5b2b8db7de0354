// nibdump: the text of a picture, from the WIDTH line to the last array's end.
#ifndef NIBDUMP_WRITE_WRITER_H
#define NIBDUMP_WRITE_WRITER_H

#include "console/blockwriter.h"
#include "declaration.h"
#include "nibdump/picture/picture.h"
#include "nibdump/picture/pixelform.h"

#include <cstddef>

// The text file's block: text gathered 1 MiB at a time; tests and fuzzing choose
// small ones.
const std::size_t textblocksize = std::size_t{1024} * 1024;

// The two "#define" lines and the initialiser's opening line.
void writepreamble(blockwriter &textfile, geometry size, const declaration &declared);

// The line that closes the initialiser.
void writeclosing(blockwriter &textfile);

// The whole text of read, declared as declared, in form: its sections
// (picturesections.h), of its frames where it is framed, else of one still picture,
// its rows indices (read.rows) or colours (read.colourrows). The rows' indices fit the
// form's indexbits() and colours are the picture's, read where the form needs them.
// The picture fits the form's tiles (tilerefusal). False, the text left unfinished, if
// a read of the rows fails on the way.
bool writepicturetext(blockwriter &textfile, const picture &read, const declaration &declared,
                      const pixelform &form);

// The whole text of a still picture of size whose rows of indices are rows, as
// writepicturetext writes it.
bool writepicture(blockwriter &textfile, geometry size, rowsource &rows,
                  const declaration &declared = {}, const pixelform &form = {},
                  const colourtable &colours = {}, const alphaplane *alpha = nullptr);

// The whole text of a still picture of size whose pixels are written as their own
// colours, from its rows of colours (4 bytes a pixel), as writepicturetext writes it.
bool writecolourpicture(blockwriter &textfile, geometry size, rowsource &rows,
                        const declaration &declared, const pixelform &form,
                        const alphaplane *alpha = nullptr);

#endif
