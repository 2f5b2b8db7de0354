// hexwiden: the numbers of an array level: the plain scan, and the choice of the fast
// paths that go before it.
#include "numbers.h"
#include "ctext.h"
#include "entries.h"
#include "fastscan.h"

#include <cstdint>

namespace {

// The next character inside an array, a comment read as one blank; endofinput also
// when the input ends inside a comment.
int getcode(textreader &in)
{
    const int c = in.get();
    if (startof(c, in) != cstart::comment)
        return c;
    return passcomment<textwriter>(in, nullptr) ? ' ' : endofinput;
}

} // namespace

scanresult plainnumber(textreader &in)
{
    int c = getcode(in);
    while (iswhite(c))
        c = getcode(in);
    if (startof(c, in) == cstart::directive)
        return {false, 0, directive};
    const bool negative = c == '-';
    if (c == '-' || c == '+')
        c = getcode(in);
    bool found = false;
    if (c == '0') {
        c = getcode(in);
        if (c == 'x' || c == 'X')
            c = getcode(in);
        else
            found = true; // a '0' that no 'x' follows is a digit
    }
    std::uint32_t value = 0;
    for (int digit = hexvalue(c); digit >= 0; digit = hexvalue(c)) {
        value = value << 4 | static_cast<std::uint32_t>(digit);
        found = true;
        c = getcode(in);
    }
    if (negative)
        value = 0u - value;
    return {found, static_cast<unsigned char>(value & 0xFF), c};
}

int convertvalues(textreader &in, textwriter &out, int &valuecount, numberscan scan)
{
    for (;;) {
        if (usesvectors(scan))
            convertvector(in, out, valuecount, {false, textwriter::crlf, unitof(scan)});
        if (scan != numberscan::plain)
            if (const int brace = convertquick(in, out, valuecount))
                return brace;
        const scanresult number = plainnumber(in);
        if (number.found) {
            unsigned char *limit = nullptr;
            unsigned char *room = out.room(sizeof numberentries.text[0], limit);
            out.commit(putnumber(room, number.value, valuecount));
        }
        if (number.separator == directive) {
            if (!copydirectiveline(in, out, valuecount))
                return endofinput;
            continue;
        }
        if (number.separator == '{' || number.separator == '}' || number.separator == endofinput)
            return number.separator;
    }
}
