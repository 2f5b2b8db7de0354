// hexwiden: the numbers of an array level, scanned and written as widened entries.
#ifndef HEXWIDEN_NUMBERS_H
#define HEXWIDEN_NUMBERS_H

#include "fastscan.h"
#include "textio.h"

// A character that can start a number: a hex digit or a sign.
constexpr bool startsnumber(int c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '+' ||
           c == '-';
}

// Given in place of a separator: a preprocessor directive starts here, its "#" read.
const int directive = -3;

// One number scanned inside an array, and the character right after it.
struct scanresult {
    bool found;          // false: no hex digit where a number should stand
    unsigned char value; // the low 8 bits of the number, when found
    int separator;       // the character that ended the scan, already read, endofinput,
                         // or directive
};

// The plain scan, character by character, which defines how every number reads: white
// space, an optional sign, an optional "0x"/"0X", then hex digits gathered into 32
// bits (high ones shift out), "-" negating in two's complement. A comment reads as
// one blank: it may stand in the white space, or be the separator (' '). A "#" that
// starts its line's text, where white space may stand, starts a directive instead.
scanresult plainnumber(textreader &in);

// How the numbers inside arrays are scanned. Every scan gives the same bytes for every
// input as the plain one; the others take the common forms of numbers on fast paths
// (fastscan.h) and leave the rest to it.
enum class numberscan {
    plain,      // a character at a time
    quick,      // a number at a time, straight from the reader's buffer
    vector,     // 64 bytes at a time where the processor can (x86-64), then as quick
    vectorsse2, // as vector, with SSE2 alone, as on a processor without AVX2
};

// True for the scans that try the vector scan first.
constexpr bool usesvectors(numberscan scan)
{
    return scan == numberscan::vector || scan == numberscan::vectorsse2;
}

// The instructions of a scan's vector scan.
constexpr vectorunit unitof(numberscan scan)
{
    return scan == numberscan::vectorsse2 ? vectorunit::sse2 : vectorunit::widest;
}

// The numbers of one array level, each written as two entries "0x%02x, " of its
// expanded nibbles, high nibble first, a line end after the fourth on a line;
// valuecount counts the numbers on the line. A preprocessor directive is copied on a
// line of its own, and no number is read from it. Reads up to a "{" or "}" standing
// where a number or a separator may, and gives it; or gives endofinput, also when the
// input ends inside a comment.
int convertvalues(textreader &in, textwriter &out, int &valuecount, numberscan scan);

#endif
