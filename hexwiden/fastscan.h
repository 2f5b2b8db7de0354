// hexwiden: the fast paths of the number scan, beside the plain scan (numbers.h) that
// they must match byte for byte.
#ifndef HEXWIDEN_FASTSCAN_H
#define HEXWIDEN_FASTSCAN_H

#include "textio.h"

#include <string_view>

// Converts the numbers of the common forms, white space, an optional "0x" or "0X", one
// or two hex digits, straight from the reader's buffer into the writer's, a number at
// a time, until one's separator is "}" or "{", which it gives; or until a number of
// another form, a "/" separator (it may start a comment) or the end of a buffer comes,
// which gives 0 and leaves that unread. valuecount counts the numbers on the line.
int convertquick(textreader &in, textwriter &out, int &valuecount);

// The vector instructions that sort a window's bytes into classes: the widest that the
// processor has (AVX2, 32 bytes at a time, where it has them), or SSE2, 16 bytes at a
// time, which every x86-64 processor has. Both give the same text.
enum class vectorunit { widest, sse2 };

// The numbers that the vector scan takes, how their entries end their lines, and the
// instructions it uses.
struct vectorform {
    // False: the array file's, white space, an optional "0x" or "0X", hex digits, then a
    // comma or a white space character as separator. True: C's hex constants, white
    // space, "0x" or "0X", hex digits, then a comma right after them.
    bool cconstants = false;
    std::string_view lineend = textwriter::crlf; // CR LF, or LF
    vectorunit unit = vectorunit::widest;
};

// Converts numbers of the form's common forms straight from the reader's buffer into
// the writer's, 64 bytes of input at a time; the first one follows a separator, or
// the "{" or text before an array's first number. Stops, leaving it unread, at a
// number of any other form (a brace or a "/" as separator among them), where no more
// than 64 bytes are left in the buffer, or where the writer's block is nearly full; at
// once on processors that have no vector scan.
void convertvector(textreader &in, textwriter &out, int &valuecount, const vectorform &form = {});

#endif
