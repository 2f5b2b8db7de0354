// hexwiden: an array's entries and the arrays nested in it, laid out the same whatever
// reads the entries.
#ifndef HEXWIDEN_ARRAYS_H
#define HEXWIDEN_ARRAYS_H

#include "textio.h"

// Given by an entry reader in place of a character: an entry that can't be widened
// stands here; the run ends.
const int refusedentry = -4;

// What reads the entries of an array: the numbers of the array file's own format, or
// those of a C source file.
class entryreader {
  public:
    virtual ~entryreader() = default;
    // The entries of one array level, each written as two entries "0x%02x, " of its
    // expanded nibbles, high nibble first, a line end after the fourth on a line;
    // valuecount counts the numbers on the line. A preprocessor directive is copied on
    // a line of its own. Reads up to a "{" or "}" standing where an entry or a separator
    // may, and gives it; or gives endofinput, also when the input ends inside a
    // comment; or refusedentry.
    virtual int convert(textreader &in, textwriter &out, int &valuecount) = 0;
    // True if c, after a nested array's "}", starts an entry rather than the text
    // between entries.
    virtual bool startsentry(int c) const = 0;
};

enum class arrayend {
    closed,  // by its "}"
    cut,     // the input ended first: the output then ends with one line end
    refused, // an entry that can't be widened ended the run
};

// The entries of an array whose "{" has been read and written, and the arrays nested in
// it, up to and including its "}". A nested "{" follows a line end when numbers stand on
// the current line, and a line end follows it. A "}" after numbers follows a line end;
// after copied text, it follows one unless that text ends at a line's start.
arrayend convertarray(textreader &in, textwriter &out, entryreader &entries);

#endif
