// hexwiden: the vector scan: 64 bytes at a time, where SSE2 or AVX2 sorts the bytes
// into classes, one bit a byte (windowclasses.h), the numbers are then found with bit
// operations on those masks, each by the last digit it has, and written from the entry
// table. It leaves every other form to the quick and the plain scans.
#include "entries.h"
#include "fastscan.h"

#include <cstdint>

#if defined(__x86_64__)

#include "windowclasses.h"

namespace {

// The bytes of a line end, and the most bytes that a window's numbers write: half as
// many numbers as it has bytes, a digit and a separator each, with a line end each.
const int lineendbytes = sizeof textwriter::lineend;
const std::ptrdiff_t mostwindowtext = std::ptrdiff_t{window / 2} * (entrylength + lineendbytes);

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

// The window loop with the classes that sortbytes gives; inlined into a function of each
// processor's instructions.
template <classes (*sortbytes)(const unsigned char *, unsigned char *)>
__attribute__((always_inline)) inline void convertwindows(textreader &in, textwriter &out,
                                                          int &valuecount, const vectorform &form)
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
        const numbermasks found = findnumbers(sortbytes(at, pairs), form.cconstants);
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

// The window loop compiled whole for SSE2, and for AVX2 (with the bit instructions
// that come with it), each with its own classes.
__attribute__((flatten)) void convertsse2(textreader &in, textwriter &out, int &valuecount,
                                          const vectorform &form)
{
    convertwindows<classify>(in, out, valuecount, form);
}

__attribute__((target("avx2,bmi,bmi2"), flatten)) void
convertavx2(textreader &in, textwriter &out, int &valuecount, const vectorform &form)
{
    convertwindows<classifywide>(in, out, valuecount, form);
}

// True if this processor has AVX2 and the bit instructions that came with it, and the
// system keeps its registers.
bool hasavx2()
{
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                            __builtin_cpu_supports("bmi2");
    return has;
}

} // namespace

void convertvector(textreader &in, textwriter &out, int &valuecount, const vectorform &form)
{
    if (form.unit == vectorunit::widest && hasavx2())
        convertavx2(in, out, valuecount, form);
    else
        convertsse2(in, out, valuecount, form);
}

#else

void convertvector(textreader &, textwriter &, int &, const vectorform &)
{
    // No vector scan here: the quick and the plain scans read every number.
}

#endif
