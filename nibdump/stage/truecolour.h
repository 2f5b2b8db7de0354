// nibdump: a true-colour picture made ready for the text: its palette made from its
// colours, or its lightness taken, after a check of every row.
#ifndef NIBDUMP_STAGE_TRUECOLOUR_H
#define NIBDUMP_STAGE_TRUECOLOUR_H

#include "nibdump/picture/picture.h"
#include "nibdump/picture/pixelform.h"

#include <memory>
#include <string>

// Takes the picture of size whose rows of colours are rows into read, for pixels as
// needs asks, reading every row once before: under grey, rows of each pixel's
// lightness, with the grey ramp of 8 bits as their colours; else rows of indices into
// the palette that its colours make (firstpalette), refused where that needs more
// than 2^bits entries. Where needs lets rows be read once, grey levels are taken as
// the rows come, and so is the palette of an opaque picture (growingpalette), whose
// colours then fill read's as the text is written. The line that refuses it, or
// empty.
std::string taketruecolour(std::unique_ptr<rowsource> rows, geometry size, const pixelneeds &needs,
                           picture &read);

#endif
