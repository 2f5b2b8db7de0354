// hexwiden: an array file read whole, the pass that pairs with a C source file's.
#ifndef HEXWIDEN_ARRAYFILE_H
#define HEXWIDEN_ARRAYFILE_H

#include "numbers.h"
#include "textio.h"

// The whole pass: the text outside arrays copied, comments and literals included, and
// the numbers of every array, nested ones included, widened by convertvalues.
void convertarrayfile(textreader &in, textwriter &out, numberscan scan = numberscan::vector);

#endif
