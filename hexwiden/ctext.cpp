// hexwiden: C string and character literals and preprocessor directives, copied whole.
#include "ctext.h"

bool copyliteral(textreader &in, textwriter &out, int quote)
{
    for (int c = in.get(); c != endofinput; c = in.get()) {
        out.put(c);
        // A line end closes the literal too, so an unmatched quote affects one line and not the
        // rest of the input.
        if (c == quote || c == '\n')
            return true;
        // Taken as a pair, an escaped quote does not close the literal, and an escaped line end
        // carries it onto the next line.
        if (c == '\\') {
            c = in.get();
            if (c == endofinput)
                return false;
            out.put(c);
        }
    }
    return false;
}

bool copydirective(textreader &in, textwriter &out)
{
    out.put('#');
    int previous = '#';
    for (int c = in.get(); c != endofinput; c = in.get()) {
        out.put(c);
        if (c == '\n' && previous != '\\')
            return true;
        // passcomment takes the line ends inside the comment, so they do not end the directive.
        if (c == '/' && in.peek() == '*') {
            if (!passcomment(in, &out))
                return false;
            c = 0;
        }
        previous = c;
    }
    // A last line that has no line end still counts as a whole directive.
    return true;
}

bool copydirectiveline(textreader &in, textwriter &out, int &valuecount)
{
    if (valuecount > 0)
        out.put('\n');
    valuecount = 0;
    return copydirective(in, out);
}
