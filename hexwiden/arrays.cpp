// hexwiden: an array's entries and the arrays nested in it, laid out the same whatever
// reads the entries.
#include "arrays.h"
#include "ctext.h"

#include <cstdint>

namespace {

// Copies what follows a nested array's "}" at its level, comments whole, up to what
// comes next there: a "{" or "}", read and given; the start of an entry, left unread
// and given; endofinput or cutoff. linestart tells whether the copy ends at the start
// of a line, or after blanks and tabs there.
int copyafternested(textreader &in, textwriter &out, const entryreader &entries, bool &linestart)
{
    linestart = false;
    for (int c = in.peek(); c != endofinput && !entries.startsentry(c); c = in.peek()) {
        in.get();
        const cstart starts = startof(c, in);
        if (starts == cstart::directive) {
            if (!copydirective(in, out))
                return cutoff;
            linestart = true;
            continue;
        }
        if (c == '{' || c == '}')
            return c;
        out.put(c);
        if (starts == cstart::comment) {
            if (!passcomment(in, &out))
                return cutoff;
            linestart = false;
        } else {
            linestart = c == '\n' || (linestart && (c == ' ' || c == '\t'));
        }
    }
    return in.peek();
}

} // namespace

arrayend convertarray(textreader &in, textwriter &out, entryreader &entries)
{
    std::uintmax_t depth = 1; // arrays open
    int valuecount = 0;
    int c = entries.convert(in, out, valuecount);
    for (;;) {
        if (c == '{') {
            if (valuecount > 0)
                out.put('\n');
            out.put('{');
            out.put('\n');
            ++depth;
            valuecount = 0;
            c = entries.convert(in, out, valuecount);
            continue;
        }
        if (c != '}')
            break;
        out.put('\n');
        out.put('}');
        bool linestart = false;
        while (--depth > 0 && (c = copyafternested(in, out, entries, linestart)) == '}') {
            if (!linestart)
                out.put('\n');
            out.put('}');
        }
        if (depth == 0)
            return arrayend::closed;
        valuecount = 0;
        if (c == '{')
            continue;
        if (!entries.startsentry(c))
            break;
        if (!linestart)
            out.put('\n');
        c = entries.convert(in, out, valuecount);
    }
    if (c == refusedentry)
        return arrayend::refused;
    out.put('\n');
    return arrayend::cut;
}
