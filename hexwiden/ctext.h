// hexwiden: C text read as a C compiler reads it: white space, comments and literals,
// so that braces and digits inside comments and literals count for nothing.
#ifndef HEXWIDEN_CTEXT_H
#define HEXWIDEN_CTEXT_H

#include "textio.h"

// Blank, tab, line end, vertical tab, form feed or carriage return.
constexpr bool iswhite(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// True if c, after a "/", makes the two a comment's start: "/*" or "//".
constexpr bool startscomment(int c)
{
    return c == '*' || c == '/';
}

// The rest of a comment whose "/" has been read and whose "*" or "/" comes next: up
// to its "*/", or up to its line end, which is left unread. Each character goes to
// copy unless it is null. False if the input ends inside a "/*" comment.
bool passcomment(textreader &in, textwriter *copy);

// The rest of a string or character literal whose opening quote has been read,
// copied: up to the same quote, or to a line end (copied too), a backslash taking
// the character after it along. False if the input ends inside it.
bool copyliteral(textreader &in, textwriter &out, int quote);

#endif
