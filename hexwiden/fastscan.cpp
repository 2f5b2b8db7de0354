// hexwiden: the fast paths of the number scan. The quick scan takes a number of the
// common forms at a time from the reader's buffer; the vector scan 64 bytes at a time,
// where SSE2 sorts the bytes into classes, one bit a byte, the numbers are then found
// with bit operations on those masks, each by the last digit it has, and written from
// the entry table. Both leave every other form to the plain scan.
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

#if defined(__x86_64__) || defined(_M_X64)

#include <emmintrin.h>

namespace {

// Bytes looked at in one go.
const int window = 64;
// The bytes of a line end, and the most bytes that a window's numbers write: half as
// many numbers as it has bytes, a digit and a separator each, with a line end each.
const int lineendbytes = sizeof textwriter::lineend;
const std::ptrdiff_t mostwindowtext = std::ptrdiff_t{window / 2} * (entrylength + lineendbytes);

// The classes of a window's bytes, bit i for byte i.
struct classes {
    std::uint64_t digit;  // hex digits: 0-9, a-f, A-F
    std::uint64_t prefix; // a "0" that an 'x' or 'X' follows
    std::uint64_t gap;    // white space (blank, tab, LF, VT, FF, CR), or a comma after a digit
    std::uint64_t comma;  // of those, the commas after a digit
};

// The bits of the bytes of 16 that are true (0xFF) in matches, as bits from shift on.
std::uint64_t bitsof(__m128i matches, int shift)
{
    return static_cast<std::uint64_t>(static_cast<unsigned int>(_mm_movemask_epi8(matches)))
           << shift;
}

// True (0xFF) in the bytes of value that are no more than most, unsigned.
__m128i atmost(__m128i value, unsigned char most)
{
    return _mm_cmpeq_epi8(_mm_min_epu8(value, _mm_set1_epi8(static_cast<char>(most))), value);
}

// The 16 bytes of bytes moved up by one, the last of the 16 before them coming first.
__m128i afterprevious(__m128i bytes, __m128i previous)
{
    return _mm_or_si128(_mm_slli_si128(bytes, 1), _mm_srli_si128(previous, 15));
}

// The classes of the 64 bytes at bytes, which one more byte follows; and into pairs[i]
// the value of the hex digits of bytes i - 1 and i, as a number's two digits, a byte
// that is none counting as 0: that of a number's last digit is the number. The byte
// before the window is a separator.
classes classify(const unsigned char *bytes, unsigned char *pairs)
{
    classes found{};
    __m128i previousvalue = _mm_setzero_si128(); // of the 16 bytes before
    __m128i previousdigit = _mm_setzero_si128();
    for (int part = 0; part < window; part += 16) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + part));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + part + 1));
        const __m128i caseless = _mm_set1_epi8(0x20); // 'A' to 'a', 'X' to 'x'
        const __m128i decimal = _mm_sub_epi8(c, _mm_set1_epi8('0'));
        const __m128i letter = _mm_sub_epi8(_mm_or_si128(c, caseless), _mm_set1_epi8('a'));
        const __m128i isdecimal = atmost(decimal, 9);
        const __m128i isletter = atmost(letter, 5);
        const __m128i isdigit = _mm_or_si128(isdecimal, isletter);
        const __m128i value =
            _mm_or_si128(_mm_and_si128(isdecimal, decimal),
                         _mm_and_si128(isletter, _mm_add_epi8(letter, _mm_set1_epi8(10))));
        // Each value is below 16, so that a 16-bit shift by 4 moves none into the next byte.
        _mm_storeu_si128(
            reinterpret_cast<__m128i *>(pairs + part),
            _mm_or_si128(_mm_slli_epi16(afterprevious(value, previousvalue), 4), value));
        const __m128i prefix =
            _mm_and_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8('0')),
                          _mm_cmpeq_epi8(_mm_or_si128(next, caseless), _mm_set1_epi8('x')));
        const __m128i white =
            _mm_or_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8(' ')),
                         atmost(_mm_sub_epi8(c, _mm_set1_epi8('\t')), '\r' - '\t'));
        const __m128i separatingcomma = _mm_and_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8(',')),
                                                      afterprevious(isdigit, previousdigit));
        previousvalue = value;
        previousdigit = isdigit;
        found.digit |= bitsof(isdigit, part);
        found.prefix |= bitsof(prefix, part);
        found.gap |= bitsof(_mm_or_si128(white, separatingcomma), part);
        found.comma |= bitsof(separatingcomma, part);
    }
    return found;
}

int lowestbit(std::uint64_t bits)
{
    return bits == 0 ? window : __builtin_ctzll(bits);
}

// The numbers of a window whose first byte follows a separator (or the "{" or text
// before the array's first number), as masks built from its classes.
struct numbermasks {
    std::uint64_t ends; // the last digit of each number
    int firstbad;       // the first byte that no number of the common forms explains
};

numbermasks findnumbers(const classes &c, bool cconstants)
{
    // A prefix's "0" is no digit; its x follows it. (Where a digit comes before the
    // "0", the number that starts there is a bad one.)
    const std::uint64_t prefixx = c.prefix << 1;
    // The digits of numbers, and the last of each run of them.
    const std::uint64_t digits = c.digit & ~c.prefix;
    const std::uint64_t ends = digits & ~(digits >> 1);
    // Where a number starts: its prefix, or its first digit if it has none. The byte
    // before it must be white space or the separator after a number, which the gaps
    // hold; the window's first byte follows a separator.
    const std::uint64_t starts = c.prefix | (digits & ~(digits << 1) & ~(prefixx << 1));
    const std::uint64_t badstarts = starts & ~(c.gap << 1 | 1);
    // Forms left to the plain scan: any byte that is none of gap, prefix or digit (a
    // sign, a stray x, a second comma, a brace, a "/", a separator other than a comma
    // or white space). A prefix that white space follows reads as white space, and a
    // run of more digits as its last two: as the plain scan reads them.
    const std::uint64_t others = ~(c.gap | c.prefix | prefixx | digits);
    if (!cconstants)
        return {ends, lowestbit(others | badstarts)};
    // C's constants: each a prefix, a digit after its x and a comma right after its last
    // digit; a run of digits that no x comes before is a decimal or octal constant, a
    // prefix without a digit none at all. A number is cut at the first bad byte: before
    // its comma, so that its separator is not taken.
    const std::uint64_t decimalstarts = digits & ~(digits << 1) & ~(prefixx << 1);
    const std::uint64_t emptyprefixes = c.prefix & ~(digits >> 2);
    const std::uint64_t nocomma = ends & ~(c.comma >> 1);
    return {ends, lowestbit(others | badstarts | decimalstarts | emptyprefixes | nocomma << 1)};
}

// Where the texts of four numbers start, from the first one's, after as many numbers
// on its line: entries of 12 bytes, one of them followed by a line end of 2. Four take
// the same bytes wherever they start.
static_assert(entrylength == 12 && lineendbytes == 2, "the starts below count such texts");
const unsigned char groupstarts[linelength][4] = {
    {0, 12, 24, 36}, {0, 12, 24, 38}, {0, 12, 26, 38}, {0, 14, 26, 38}};
const int groupbytes = linelength * entrylength + lineendbytes;
// The same with a line end of 1 byte, LF, and where it stands: after the number that
// ends the line, whose text brings a CR there.
const unsigned char lfgroupstarts[linelength][4] = {
    {0, 12, 24, 36}, {0, 12, 24, 37}, {0, 12, 25, 37}, {0, 13, 25, 37}};
const unsigned char lfat[linelength] = {48, 36, 24, 12};
const int lfgroupbytes = linelength * entrylength + 1;

} // namespace

void convertvector(textreader &in, textwriter &out, int &valuecount, const vectorform &form)
{
    const bool lf = form.lineend.size() == 1;
    std::size_t count = 0;
    const unsigned char *const start = in.unread(count);
    if (count <= static_cast<std::size_t>(window))
        return;
    const unsigned char *const last = start + count - window - 1; // the last window's start
    unsigned char *limit = nullptr;
    unsigned char *written = out.room(sizeof numberentries.text[0], limit);
    limit -= sizeof numberentries.text[0];

    unsigned char pairs[window];
    const unsigned char *at = start;
    int counted = valuecount;
    while (at <= last) {
        const numbermasks found = findnumbers(classify(at, pairs), form.cconstants);
        // The numbers whose separators come before the first byte not understood. The
        // class of every byte of the window is told by its bytes and the one after.
        const int cut = found.firstbad;
        std::uint64_t ends = cut < 2 ? 0 : found.ends & ((std::uint64_t{1} << (cut - 1)) - 1);
        if (ends == 0)
            break;
        // Room for as many numbers as a window holds, or the writer's block is full.
        if (limit - written < mostwindowtext)
            break;
        // Numbers four at a time, which take a line end wherever they stand on a line;
        // numbers short of four are left for the next window, unless they are all.
        int taken = 0; // the window's bytes taken: up to the last number's separator
        const unsigned char *const at4 = lf ? lfgroupstarts[counted] : groupstarts[counted];
        for (;;) {
            const std::uint64_t second = ends & (ends - 1);
            const std::uint64_t third = second & (second - 1);
            const std::uint64_t fourth = third & (third - 1);
            if (fourth == 0)
                break;
            copyentries(written + at4[0], pairs[__builtin_ctzll(ends)]);
            copyentries(written + at4[1], pairs[__builtin_ctzll(second)]);
            copyentries(written + at4[2], pairs[__builtin_ctzll(third)]);
            copyentries(written + at4[3], pairs[__builtin_ctzll(fourth)]);
            if (lf)
                written[lfat[counted]] = '\n';
            written += lf ? lfgroupbytes : groupbytes;
            taken = __builtin_ctzll(fourth) + 2;
            ends = fourth & (fourth - 1);
        }
        if (taken == 0) {
            taken = window - __builtin_clzll(ends) + 1; // up to the last one's separator
            do {
                written = putnumber(written, pairs[__builtin_ctzll(ends)], counted, form.lineend);
                ends &= ends - 1;
            } while (ends != 0);
        }
        at += taken;
    }
    in.skip(static_cast<std::size_t>(at - start));
    out.commit(written);
    valuecount = counted;
}

#else

void convertvector(textreader &, textwriter &, int &, const vectorform &)
{
    // No vector scan here: the quick and the plain scans read every number.
}

#endif
