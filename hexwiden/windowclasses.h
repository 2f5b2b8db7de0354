// hexwiden: the classes of the bytes of a 64-byte window of the vector scan, one bit a
// byte, sorted by SSE2, 16 bytes at a time, which every x86-64 processor has, or by
// AVX2, 32 at a time, where the processor has it. Both give the same classes.
#ifndef HEXWIDEN_WINDOWCLASSES_H
#define HEXWIDEN_WINDOWCLASSES_H

#include <cstdint>
#include <emmintrin.h>
#include <immintrin.h>

// Bytes looked at in one go.
const int window = 64;

// The classes of a window's bytes, bit i for byte i.
struct classes {
    std::uint64_t digit;  // hex digits: 0-9, a-f, A-F
    std::uint64_t prefix; // a "0" that an 'x' or 'X' follows
    std::uint64_t gap;    // white space (blank, tab, LF, VT, FF, CR), or a comma after a digit
    std::uint64_t comma;  // of those, the commas after a digit
};

// The bits of the bytes of 16 that are true (0xFF) in matches, as bits from shift on.
inline std::uint64_t bitsof(__m128i matches, int shift)
{
    return static_cast<std::uint64_t>(static_cast<unsigned int>(_mm_movemask_epi8(matches)))
           << shift;
}

// True (0xFF) in the bytes of value that are no more than most, unsigned.
inline __m128i atmost(__m128i value, unsigned char most)
{
    return _mm_cmpeq_epi8(_mm_min_epu8(value, _mm_set1_epi8(static_cast<char>(most))), value);
}

// The 16 bytes of bytes moved up by one, the last of the 16 before them coming first.
inline __m128i afterprevious(__m128i bytes, __m128i previous)
{
    return _mm_or_si128(_mm_slli_si128(bytes, 1), _mm_srli_si128(previous, 15));
}

// The classes of the 64 bytes at bytes, which one more byte follows; and into pairs[i]
// the value of the hex digits of bytes i - 1 and i, as a number's two digits, a byte
// that is none counting as 0: that of a number's last digit is the number. The byte
// before the window is a separator.
inline classes classify(const unsigned char *bytes, unsigned char *pairs)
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

// The same classes and pairs as classify, by AVX2, for a processor that has it.
__attribute__((target("avx2"))) inline classes classifywide(const unsigned char *bytes,
                                                            unsigned char *pairs)
{
    classes found{};
    __m256i previousvalue = _mm256_setzero_si256(); // of the 32 bytes before
    __m256i previousdigit = _mm256_setzero_si256();
    for (int part = 0; part < window; part += 32) {
        const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(bytes + part));
        const __m256i next =
            _mm256_loadu_si256(reinterpret_cast<const __m256i *>(bytes + part + 1));
        const __m256i caseless = _mm256_set1_epi8(0x20); // 'A' to 'a', 'X' to 'x'
        const __m256i decimal = _mm256_sub_epi8(c, _mm256_set1_epi8('0'));
        const __m256i letter = _mm256_sub_epi8(_mm256_or_si256(c, caseless), _mm256_set1_epi8('a'));
        const __m256i isdecimal =
            _mm256_cmpeq_epi8(_mm256_min_epu8(decimal, _mm256_set1_epi8(9)), decimal);
        const __m256i isletter =
            _mm256_cmpeq_epi8(_mm256_min_epu8(letter, _mm256_set1_epi8(5)), letter);
        const __m256i isdigit = _mm256_or_si256(isdecimal, isletter);
        const __m256i value = _mm256_or_si256(
            _mm256_and_si256(isdecimal, decimal),
            _mm256_and_si256(isletter, _mm256_add_epi8(letter, _mm256_set1_epi8(10))));
        // Each byte's value and class after the byte before it: the 32 moved up by one
        // across the two halves, the last of the 32 before them coming first.
        const __m256i valuebefore =
            _mm256_alignr_epi8(value, _mm256_permute2x128_si256(value, previousvalue, 0x03), 15);
        const __m256i digitbefore = _mm256_alignr_epi8(
            isdigit, _mm256_permute2x128_si256(isdigit, previousdigit, 0x03), 15);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(pairs + part),
                            _mm256_or_si256(_mm256_slli_epi16(valuebefore, 4), value));
        const __m256i prefix = _mm256_and_si256(
            _mm256_cmpeq_epi8(c, _mm256_set1_epi8('0')),
            _mm256_cmpeq_epi8(_mm256_or_si256(next, caseless), _mm256_set1_epi8('x')));
        const __m256i fromtab = _mm256_sub_epi8(c, _mm256_set1_epi8('\t'));
        const __m256i white = _mm256_or_si256(
            _mm256_cmpeq_epi8(c, _mm256_set1_epi8(' ')),
            _mm256_cmpeq_epi8(_mm256_min_epu8(fromtab, _mm256_set1_epi8('\r' - '\t')), fromtab));
        const __m256i separatingcomma =
            _mm256_and_si256(_mm256_cmpeq_epi8(c, _mm256_set1_epi8(',')), digitbefore);
        previousvalue = value;
        previousdigit = isdigit;
        const auto bits = [](int mask) { return std::uint64_t{static_cast<unsigned int>(mask)}; };
        found.digit |= bits(_mm256_movemask_epi8(isdigit)) << part;
        found.prefix |= bits(_mm256_movemask_epi8(prefix)) << part;
        found.gap |= bits(_mm256_movemask_epi8(_mm256_or_si256(white, separatingcomma))) << part;
        found.comma |= bits(_mm256_movemask_epi8(separatingcomma)) << part;
    }
    return found;
}

#endif
