// hexwiden: C comments and string and character literals, passed or copied whole.
#include "ctext.h"

bool passcomment(textreader &in, textwriter *copy)
{
    const int kind = in.get();
    if (copy)
        copy->put(kind);
    if (kind == '/') { // up to the line end
        for (int c = in.peek(); c != '\n' && c != endofinput; c = in.peek()) {
            in.get();
            if (copy)
                copy->put(c);
        }
        return true;
    }
    int previous = 0; // the "*" of "/*" ends nothing: "/*/" is still open
    for (int c = in.get(); c != endofinput; c = in.get()) {
        if (copy)
            copy->put(c);
        if (previous == '*' && c == '/')
            return true;
        previous = c;
    }
    return false;
}

bool copyliteral(textreader &in, textwriter &out, int quote)
{
    for (int c = in.get(); c != endofinput; c = in.get()) {
        out.put(c);
        if (c == quote || c == '\n')
            return true;
        if (c == '\\') {
            c = in.get();
            if (c == endofinput)
                return false;
            out.put(c);
        }
    }
    return false;
}
