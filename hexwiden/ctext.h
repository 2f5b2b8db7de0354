// hexwiden: C text read as a C compiler reads it: white space, comments and literals,
// so that braces and digits inside comments and literals count for nothing.
#ifndef HEXWIDEN_CTEXT_H
#define HEXWIDEN_CTEXT_H

#include "console/digits.h"
#include "textio.h"

#include <string>

// Given in place of a character: the input ended inside a comment or a literal.
const int cutoff = -2;

// Blank, tab, line end, vertical tab, form feed or carriage return.
constexpr bool iswhite(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A letter, digit or "_": a character of a C identifier, or of a number's spelling.
constexpr bool isidentifier(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// What a character that has just been read starts in C text.
enum class cstart {
    nothing,
    comment,   // a "/" that a "*" or a "/" follows
    directive, // a "#" that starts its line's text
};

// What c, the character that in gave last, starts; looks at the next one, unread.
inline cstart startof(int c, textreader &in)
{
    if (c == '/') {
        const int next = in.peek();
        return next == '*' || next == '/' ? cstart::comment : cstart::nothing;
    }
    return c == '#' && in.startedline() ? cstart::directive : cstart::nothing;
}

// Text held back in memory, where a textwriter would write it.
struct heldtext {
    std::string text;
    void put(int c) { text += static_cast<char>(c); }
};

// The rest of a comment whose "/" has been read and whose "*" or "/" comes next: up
// to its "*/", or up to its line end, which is left unread; a backslash right before
// a line end continues a "//" comment onto the next line, as C splices the two. Each
// character goes to copy (a textwriter or heldtext) unless it is null. False if the
// input ends inside a "/*" comment.
template <class sink> bool passcomment(textreader &in, sink *copy)
{
    const int kind = in.get();
    if (copy)
        copy->put(kind);
    int previous = 0;
    if (kind == '/') { // up to the line end that no backslash splices
        for (int c = in.peek(); c != endofinput && (c != '\n' || previous == '\\'); c = in.peek()) {
            in.get();
            if (copy)
                copy->put(c);
            previous = c;
        }
        return true;
    }
    for (int c = in.get(); c != endofinput; c = in.get()) { // the "*" of "/*" ends nothing
        if (copy)
            copy->put(c);
        if (previous == '*' && c == '/')
            return true;
        previous = c;
    }
    return false;
}

// The rest of a string or character literal whose opening quote has been read,
// copied: up to the same quote, or to a line end (copied too), a backslash taking
// the character after it along. False if the input ends inside it.
bool copyliteral(textreader &in, textwriter &out, int quote);

// A preprocessor directive whose "#" has been read, copied from it up to and including
// its line end: a backslash right before a line end continues it, and a "/*" comment in it is
// copied whole. False if the input ends inside such a comment.
bool copydirective(textreader &in, textwriter &out);

// A directive whose "#" has been read inside an array, copied on a line of its own:
// after a line end if valuecount numbers stand on the current line, which then holds
// none. False as copydirective.
bool copydirectiveline(textreader &in, textwriter &out, int &valuecount);

#endif
