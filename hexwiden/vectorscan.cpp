// hexwiden: the numbers of an array scanned 64 bytes at a time. SSE2 sorts the bytes
// into classes, one bit a byte; the numbers are then found with bit operations on
// those masks, each by the last digit it has, and written from the entry table.
#include "hexwiden.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(_M_X64)

#include <emmintrin.h>

namespace {

// Bytes looked at in one go.
const int window = 64;
// A number is taken only if its separator lies before this bit: the class of every
// byte up to it is then told by the window's bytes alone.
const int trusted = window - 2;

// The most numbers that a window's trusted bytes hold, a digit and a separator each,
// and the most bytes that a number's text takes.
const int mostnumbers = trusted / 2;
const int wholeline = entrylength + sizeof textwriter::lineend;

// The classes of a window's bytes, bit i for byte i.
struct classes {
    std::uint64_t digit; // hex digits: 0-9, a-f, A-F
    std::uint64_t zero;  // '0'
    std::uint64_t x;     // 'x' or 'X'
    std::uint64_t white; // blank, tab, LF, VT, FF, CR
    std::uint64_t comma; // ','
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

// The classes of the 64 bytes at bytes; and into pairs[i] the value of the hex digits
// of bytes i - 1 and i, as a number's two digits, a byte that is none counting as 0:
// that of a number's last digit is the number. The byte before the window is a
// separator.
classes classify(const unsigned char *bytes, unsigned char *pairs)
{
    classes found{};
    __m128i previous = _mm_setzero_si128(); // the values of the 16 bytes before
    for (int part = 0; part < window; part += 16) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + part));
        const __m128i lower = _mm_or_si128(c, _mm_set1_epi8(0x20)); // 'A' to 'a', 'X' to 'x'
        const __m128i decimal = _mm_sub_epi8(c, _mm_set1_epi8('0'));
        const __m128i letter = _mm_sub_epi8(lower, _mm_set1_epi8('a'));
        const __m128i isdecimal = atmost(decimal, 9);
        const __m128i isletter = atmost(letter, 5);
        const __m128i value =
            _mm_or_si128(_mm_and_si128(isdecimal, decimal),
                         _mm_and_si128(isletter, _mm_add_epi8(letter, _mm_set1_epi8(10))));
        // The values shifted by a byte, the last of the 16 before coming first: each
        // below 16, so that a 16-bit shift by 4 moves none into the next byte.
        const __m128i before = _mm_or_si128(_mm_slli_si128(value, 1), _mm_srli_si128(previous, 15));
        previous = value;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(pairs + part),
                         _mm_or_si128(_mm_slli_epi16(before, 4), value));
        const __m128i white =
            _mm_or_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8(' ')),
                         atmost(_mm_sub_epi8(c, _mm_set1_epi8('\t')), '\r' - '\t'));
        found.digit |= bitsof(_mm_or_si128(isdecimal, isletter), part);
        found.zero |= bitsof(_mm_cmpeq_epi8(c, _mm_set1_epi8('0')), part);
        found.x |= bitsof(_mm_cmpeq_epi8(lower, _mm_set1_epi8('x')), part);
        found.white |= bitsof(white, part);
        found.comma |= bitsof(_mm_cmpeq_epi8(c, _mm_set1_epi8(',')), part);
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

numbermasks findnumbers(const classes &c)
{
    // A "0" that no digit precedes and an x follows: a prefix, with its x.
    const std::uint64_t prefixzero = c.zero & c.x >> 1 & ~(c.digit << 1);
    const std::uint64_t prefixx = prefixzero << 1;
    // The digits of numbers, and the last of each run of them.
    const std::uint64_t digits = c.digit & ~prefixzero;
    const std::uint64_t ends = digits & ~(digits >> 1);
    // The byte after a number is its separator: here a comma or white space.
    const std::uint64_t separators = ends << 1;
    // Where a number starts: its prefix, or its first digit if it has none. The byte
    // before it must be white space or a separator; the window's first byte follows one.
    const std::uint64_t starts = prefixzero | (digits & ~(digits << 1) & ~(prefixx << 1));
    const std::uint64_t badstarts = starts & ~((c.white | separators) << 1 | 1);
    // Forms left to the scalar scan: a third digit, a prefix with no digit after it, and
    // any byte that is none of white space, prefix, digit or comma separator (a sign, a
    // stray x, a second comma, a brace, a "/", any other separator).
    const std::uint64_t longruns = digits & digits << 1 & digits << 2;
    const std::uint64_t bareprefixes = prefixx & ~(c.digit >> 1);
    const std::uint64_t others =
        ~(c.white | prefixzero | prefixx | digits | (separators & c.comma));
    return {ends, lowestbit(others | longruns | badstarts | bareprefixes)};
}

} // namespace

void convertvector(textreader &in, textwriter &out, int &valuecount)
{
    std::size_t count = 0;
    const unsigned char *const start = in.unread(count);
    if (count < static_cast<std::size_t>(window))
        return;
    const unsigned char *const last = start + count - window; // the last window's start
    unsigned char *limit = nullptr;
    unsigned char *written = out.room(sizeof numberentries.text[0], limit);
    limit -= sizeof numberentries.text[0];

    unsigned char pairs[window];
    const unsigned char *at = start;
    auto counted = static_cast<unsigned int>(valuecount);
    while (at <= last) {
        const numbermasks found = findnumbers(classify(at, pairs));
        // The numbers whose separators come before the first byte not understood, and
        // before the bytes whose class needs what lies past the window.
        const int cut = std::min(found.firstbad, trusted);
        std::uint64_t ends = cut < 2 ? 0 : found.ends & ((std::uint64_t{1} << (cut - 1)) - 1);
        if (ends == 0)
            break;
        // Room for as many numbers as a window holds, or the writer's block is full.
        if (limit - written < mostnumbers * wholeline)
            break;
        const int taken = 64 - __builtin_clzll(ends) + 1; // up to the last one's separator
        do {
            const int end = __builtin_ctzll(ends);
            ends &= ends - 1;
            std::memcpy(written, numberentries.text[pairs[end]], sizeof numberentries.text[0]);
            counted = (counted + 1) % linelength;
            written += entrylength + (counted == 0 ? sizeof textwriter::lineend : 0);
        } while (ends != 0);
        at += taken;
    }
    in.skip(static_cast<std::size_t>(at - start));
    out.commit(written);
    valuecount = static_cast<int>(counted);
}

#else

void convertvector(textreader &, textwriter &, int &)
{
    // No vector scan here: the scalar one reads every number.
}

#endif
