// hexwiden: the numbers of an array level, scanned and written as widened entries.
#include "hexwiden.h"

#include <cstdint>
#include <cstring>

namespace {

// The value of each byte as a hex digit, or -1 for a byte that is none; which bytes
// are white space; and which, as a separator, end the quick scan: "{", "}" and "/".
struct bytetable {
    signed char digit[256];
    bool white[256];
    bool stop[256];
};

constexpr bytetable makebytes()
{
    bytetable table{};
    for (int c = 0; c < 256; ++c) {
        table.digit[c] = -1;
        table.white[c] = iswhite(c);
        table.stop[c] = c == '{' || c == '}' || c == '/';
    }
    for (int d = 0; d < 10; ++d)
        table.digit['0' + d] = static_cast<signed char>(d);
    for (int d = 0; d < 6; ++d) {
        table.digit['a' + d] = static_cast<signed char>(10 + d);
        table.digit['A' + d] = static_cast<signed char>(10 + d);
    }
    return table;
}

constexpr bytetable bytes = makebytes();

// The value of hex digit c, or -1 if c is none (endofinput included).
int hexdigit(int c)
{
    return c == endofinput ? -1 : bytes.digit[c];
}

// True if p starts with "0x" or "0X".
inline bool isprefix(const unsigned char *p)
{
    return ((p[0] | p[1] << 8) | 0x2000) == ('0' | 'x' << 8); // 0x20 turns 'X' into 'x'
}

// The common forms of a number: white space, an optional "0x" or "0X", one or two hex
// digits. Gives the number and moves at onto the separator; gives -1 for any other form
// and for white space that reaches last. Reads no further than 5 bytes past last.
inline int quickvalue(const unsigned char *&at, const unsigned char *last)
{
    const unsigned char *p = at + (at[0] == ' '); // one blank, without a branch
    if (bytes.white[*p]) {                        // more: a line end, an indent
        do
            if (++p >= last)
                return -1;
        while (bytes.white[*p]);
    }
    p += std::ptrdiff_t{2} * isprefix(p);
    // NOLINTBEGIN(bugprone-signed-char-misuse,cert-str34-c): -1 in the table is no digit
    const int high = bytes.digit[p[0]];
    const int low = bytes.digit[p[1]];
    const int after = bytes.digit[p[2]];
    // NOLINTEND(bugprone-signed-char-misuse,cert-str34-c)
    if ((high | low | ~after) >= 0) { // two digits, then no digit
        at = p + 2;
        return high << 4 | low;
    }
    if (high >= 0 && low < 0) {
        at = p + 1;
        return high;
    }
    return -1;
}

// The bytes that must be in the reader's buffer for quickvalue to look at a number.
const std::size_t quicklookahead = 16;

// The next character inside an array, a comment read as one blank; endofinput also
// when the input ends inside a comment.
int getcode(textreader &in)
{
    const int c = in.get();
    if (c != '/' || !startscomment(in.peek()))
        return c;
    return passcomment(in, nullptr) ? ' ' : endofinput;
}

// scannumber's way for every form, character by character.
scanresult scanslow(textreader &in)
{
    int c = getcode(in);
    while (iswhite(c))
        c = getcode(in);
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
    for (int digit = hexdigit(c); digit >= 0; digit = hexdigit(c)) {
        value = value << 4 | static_cast<std::uint32_t>(digit);
        found = true;
        c = getcode(in);
    }
    if (negative)
        value = 0u - value;
    return {found, static_cast<unsigned char>(value & 0xFF), c};
}

// Converts the numbers of the common forms (see quickvalue) straight from the reader's
// buffer into the writer's, until one's separator is "}" or "{", which it gives, or
// until a number of another form, a "/" separator (it may start a comment) or the end
// of a buffer comes, which gives 0 and leaves that unread. valuecount is the count of
// numbers on the current line.
int convertquick(textreader &in, textwriter &out, int &valuecount)
{
    std::size_t count = 0;
    const unsigned char *const start = in.unread(count);
    if (count < quicklookahead)
        return 0;
    const unsigned char *const last = start + count - quicklookahead / 2;
    unsigned char *limit = nullptr;
    unsigned char *written = out.room(sizeof numberentries.text[0], limit);
    limit -= sizeof numberentries.text[0];

    const unsigned char *next = start;
    int counted = valuecount;
    int brace = 0;
    while (next < last && written <= limit) {
        const unsigned char *separator = next;
        const int value = quickvalue(separator, last);
        if (value < 0)
            break;
        written = putnumber(written, value, counted);
        next = separator + 1;
        if (bytes.stop[*separator]) {
            if (*separator == '/')
                next = separator; // for the slow scan, which reads comments
            else
                brace = *separator;
            break;
        }
    }
    in.skip(static_cast<std::size_t>(next - start));
    out.commit(written);
    valuecount = counted;
    return brace;
}

} // namespace

scanresult scannumber(textreader &in)
{
    std::size_t count = 0;
    const unsigned char *const start = in.unread(count);
    const unsigned char *separator = start;
    if (count >= quicklookahead) {
        const int value = quickvalue(separator, start + count - quicklookahead / 2);
        // A CR may start a CR LF pair, a "/" a comment: scanslow reads them.
        if (value >= 0 && *separator != '\r' && *separator != '/') {
            in.skip(static_cast<std::size_t>(separator + 1 - start));
            return {true, static_cast<unsigned char>(value), *separator};
        }
    }
    return scanslow(in);
}

int convertvalues(textreader &in, textwriter &out, int &valuecount, numberscan scan)
{
    for (;;) {
        if (scan == numberscan::vector)
            convertvector(in, out, valuecount);
        if (const int brace = convertquick(in, out, valuecount))
            return brace;
        const scanresult number = scanslow(in);
        if (number.found) {
            unsigned char *limit = nullptr;
            unsigned char *room = out.room(sizeof numberentries.text[0], limit);
            out.commit(putnumber(room, number.value, valuecount));
        }
        if (number.separator == '{' || number.separator == '}' || number.separator == endofinput)
            return number.separator;
    }
}
