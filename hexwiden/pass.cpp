// hexwiden: the pass through the text, from the text outside arrays into arrays and the
// arrays nested in them.
#include "pass.h"
#include "ctext.h"
#include "sizes.h"

#include <cstdint>

namespace {

// Given in place of a character: the input ended inside a comment or a literal.
const int cutoff = -2;

// Copies the text outside arrays, comments and literals whole, up to and including the
// "{" that opens an array: gives '{', endofinput or cutoff. The size in the
// declaration of an array, "[SIZE] = {", is written doubled.
int copyoutside(textreader &in, textwriter &out)
{
    heldsize held;
    for (int c = in.get(); c != endofinput; c = in.get()) {
        if (c == '{') {
            held.release(out, true);
            out.put(c);
            return c;
        }
        if (c == '[') {
            held.release(out, false);
            held.begin();
            continue;
        }
        const bool comment = c == '/' && startscomment(in.peek());
        if (comment && held.takescomment()) {
            held.comment()->put(c);
            if (!passcomment(in, held.comment())) {
                held.release(out, false);
                return cutoff;
            }
            continue;
        }
        if (!comment && held.holding() && held.take(c))
            continue;
        held.release(out, false); // a comment inside the brackets ends a clause too
        out.put(c);
        if (comment && !passcomment(in, &out))
            return cutoff;
        if ((c == '"' || c == '\'') && !copyliteral(in, out, c))
            return cutoff;
    }
    held.release(out, false);
    return endofinput;
}

// Copies what follows a nested array's "}" at its level, comments whole, up to what
// comes next there: a "{" or "}", read and given; the start of a number, left unread
// and given; endofinput or cutoff. linestart tells whether the copy ends at the start
// of a line, or after blanks and tabs there.
int copyafternested(textreader &in, textwriter &out, bool &linestart)
{
    linestart = false;
    for (int c = in.peek(); c != endofinput && !startsnumber(c); c = in.peek()) {
        if (c == '#' && in.atlinestart()) {
            in.get();
            if (!copydirective(in, out))
                return cutoff;
            linestart = true;
            continue;
        }
        in.get();
        if (c == '{' || c == '}')
            return c;
        out.put(c);
        if (c == '/' && startscomment(in.peek())) {
            if (!passcomment(in, &out))
                return cutoff;
            linestart = false;
        } else {
            linestart = c == '\n' || (linestart && (c == ' ' || c == '\t'));
        }
    }
    return in.peek();
}

// The numbers of an array whose "{" has been written, and the arrays nested in it, up to
// and including its "}". A nested "{" follows a line end when numbers stand on the
// current line, and a line end follows it. A "}" after numbers follows a line end;
// after copied text, it follows one unless that text ends at a line's start. False if
// the input ends first: the output then ends with one line end.
bool convertarray(textreader &in, textwriter &out, numberscan scan)
{
    std::uintmax_t depth = 1; // arrays open
    int valuecount = 0;
    int c = convertvalues(in, out, valuecount, scan);
    for (;;) {
        if (c == '{') {
            if (valuecount > 0)
                out.put('\n');
            out.put('{');
            out.put('\n');
            ++depth;
            valuecount = 0;
            c = convertvalues(in, out, valuecount, scan);
            continue;
        }
        if (c != '}')
            break;
        out.put('\n');
        out.put('}');
        bool linestart = false;
        while (--depth > 0 && (c = copyafternested(in, out, linestart)) == '}') {
            if (!linestart)
                out.put('\n');
            out.put('}');
        }
        if (depth == 0)
            return true;
        valuecount = 0;
        if (c == '{')
            continue;
        if (!startsnumber(c))
            break;
        if (!linestart)
            out.put('\n');
        c = convertvalues(in, out, valuecount, scan);
    }
    out.put('\n');
    return false;
}

} // namespace

void convertpass(textreader &in, textwriter &out, numberscan scan)
{
    for (;;) {
        const int c = copyoutside(in, out);
        out.put('\n');
        if (c == endofinput)
            out.put('\n');
        if (c != '{' || !convertarray(in, out, scan))
            return;
    }
}
