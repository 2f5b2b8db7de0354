// hexwiden: the quick scan, which takes a number of the common forms at a time from
// the reader's buffer and leaves every other form to the plain scan. (The vector scan
// is in vectorscan.cpp.)
#include "fastscan.h"
#include "ctext.h"
#include "entries.h"

#include <algorithm>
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
        table.digit[c] = static_cast<signed char>(hexvalue(c));
        table.white[c] = iswhite(c);
        table.stop[c] = c == '{' || c == '}' || c == '/';
    }
    return table;
}

constexpr bytetable bytes = makebytes();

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

} // namespace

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
                next = separator; // for the plain scan, which reads comments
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
