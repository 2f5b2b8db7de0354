// hexwiden: the pass through a C or C++ source file, which widens the initialisers of
// its byte arrays, or of the arrays named, and copies everything else as it stands.
#ifndef HEXWIDEN_CSOURCE_H
#define HEXWIDEN_CSOURCE_H

#include "numbers.h"
#include "textio.h"

#include <cstdint>
#include <string>
#include <vector>

// How the pass ended: the whole file widened, or refused, in one line that says why.
struct csourceend {
    bool widened = true;
    std::string refusal;
    std::uintmax_t line = 0; // the line of what refuses the file; 0 for the whole file
};

// Widens the initialisers ("NAME[...]... = {") of the arrays named in arrays, whatever
// their type, or, if none are named, those of every array of bytes (char, int8_t,
// uint8_t and their kin, no pointers) that do not hold strings; reads their entries as
// C writes numbers. Everything else, the line ends included, is copied as it stands;
// the widened entries end their lines as the file's first line does (LF if no line
// ends within its first 64 KiB). Refuses the file
// for an entry that is no number, or a named array that it does not hold. scan: the
// vector scan takes runs of hex constants (the plain reading, its reference, none).
csourceend convertcsource(textreader &in, textwriter &out, const std::vector<std::string> &arrays,
                          numberscan scan = numberscan::vector);

#endif
