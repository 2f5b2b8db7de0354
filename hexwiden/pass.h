// hexwiden: the pass through the whole text.
#ifndef HEXWIDEN_PASS_H
#define HEXWIDEN_PASS_H

#include "numbers.h"
#include "textio.h"

// The whole pass: the text outside arrays copied, comments and literals included, and
// the numbers of every array, nested ones included, widened by convertvalues.
void convertpass(textreader &in, textwriter &out, numberscan scan = numberscan::vector);

#endif
