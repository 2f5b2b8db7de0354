// nibdump: bytes of pixels written as the initialiser's entries, "0x%02x," eight to
// a line.
#include "byteentries.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const std::size_t entrysize = 5; // "0x", two digits, ','

constexpr std::array<entrytext, 256> makeentries(unsigned int flip)
{
    std::array<entrytext, 256> table{};
    for (unsigned int value = 0; value < 256; ++value) {
        const hexdigits digits = hexconvert(static_cast<unsigned char>(value ^ flip));
        table[value] = {'0', 'x', digits.high, digits.low, ',', 0, 0, 0};
    }
    return table;
}

constexpr std::array<entrytext, 256> plainentries = makeentries(0x00);
constexpr std::array<entrytext, 256> invertedentries = makeentries(0xFF);

// The text of a 16-bit number, "0x", four digits, ','.
const std::size_t wordsize = 7;

// Writes the text of the number of bytes low and high at to, "0x", four lowercase
// digits, ',', and one byte of padding after it, in one move: each nibble spread into
// a byte of its own, the highest first, and made its digit, those past 9 letters.
void wordtext(unsigned char *to, unsigned char low, unsigned char high)
{
    const std::uint32_t bytes = std::uint32_t{high} | std::uint32_t{low} << 16;
    const std::uint32_t nibbles = (bytes & 0x00F000F0U) >> 4 | (bytes & 0x000F000FU) << 8;
    const std::uint32_t letters = ((nibbles + 0x06060606U) >> 4 & 0x01010101U) * 39U;
    const std::uint64_t digits = nibbles + 0x30303030U + letters;
    const std::uint64_t text = 0x7830U | digits << 16 | std::uint64_t{','} << 48;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::memcpy(to, &text, sizeof text); // its lowest byte first, as the text reads
#else
    for (int i = 0; i < 8; ++i)
        to[i] = static_cast<unsigned char>(text >> (8 * i));
#endif
}

// Writes the texts of the 8 numbers of 16 bytes in memory order, each from its low byte
// and high byte, at to, 7 bytes each and one byte of padding after the last.
void linetext(unsigned char *to, const unsigned char *bytes)
{
#if defined(__SSE2__)
    // The 4 digits of each number at once: each number's bytes swapped, each byte's
    // nibbles spread into bytes of their own, the highest first, made digits.
    const __m128i numbers = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes));
    const __m128i swapped = _mm_or_si128(_mm_slli_epi16(numbers, 8), _mm_srli_epi16(numbers, 8));
    const __m128i nibble = _mm_set1_epi8(0x0F);
    const __m128i highs = _mm_and_si128(_mm_srli_epi16(swapped, 4), nibble);
    const __m128i lows = _mm_and_si128(swapped, nibble);
    const auto digitsof = [](__m128i values) {
        const __m128i letters =
            _mm_and_si128(_mm_cmpgt_epi8(values, _mm_set1_epi8(9)), _mm_set1_epi8(39));
        return _mm_add_epi8(_mm_add_epi8(values, _mm_set1_epi8('0')), letters);
    };
    unsigned char digits[32];
    _mm_storeu_si128(reinterpret_cast<__m128i *>(digits), digitsof(_mm_unpacklo_epi8(highs, lows)));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(digits + 16),
                     digitsof(_mm_unpackhi_epi8(highs, lows)));
    for (std::size_t i = 0; i < 8; ++i) {
        std::uint32_t four = 0;
        std::memcpy(&four, digits + 4 * i, sizeof four);
        const std::uint64_t text = 0x7830U | std::uint64_t{four} << 16 | std::uint64_t{','} << 48;
        std::memcpy(to + i * wordsize, &text, sizeof text); // x86 is little-endian
    }
#else
    for (std::size_t i = 0; i < 8; ++i)
        wordtext(to + i * wordsize, bytes[2 * i], bytes[2 * i + 1]);
#endif
}

} // namespace

byteentries::byteentries(blockwriter &textfile, bool invert)
    : textfile(textfile), table(invert ? invertedentries.data() : plainentries.data())
{
}

void byteentries::put(const unsigned char *bytes, std::size_t count)
{
    putwith(table, bytes, count);
}

void byteentries::putone(unsigned char byte)
{
    putonewith(table, byte);
}

void byteentries::putplain(const unsigned char *bytes, std::size_t count)
{
    putwith(plainentries.data(), bytes, count);
}

void byteentries::putwith(const entrytext *texts, const unsigned char *bytes, std::size_t count)
{
    for (; count > 0 && linecount > 0; ++bytes, --count)
        putonewith(texts, *bytes);
    const entrytext *const text = texts;         // held apart from the bytes written
    for (; count >= 8; bytes += 8, count -= 8) { // a whole line at a time
        // The eighth entry's padding runs three bytes past its comma.
        unsigned char *to = textfile.room(8 * entrysize + 3);
        for (std::size_t i = 0; i < 8; ++i)
            std::memcpy(to + i * entrysize, text[bytes[i]].data(), sizeof(entrytext));
        to[8 * entrysize] = '\n';
        textfile.commit(to + 8 * entrysize + 1);
        written += 8;
    }
    for (; count > 0; ++bytes, --count)
        putonewith(texts, *bytes);
}

void byteentries::putonewith(const entrytext *texts, unsigned char byte)
{
    unsigned char *to = textfile.room(sizeof(entrytext) + 1);
    std::memcpy(to, texts[byte].data(), sizeof(entrytext));
    endentry(to + entrysize);
}

void byteentries::putentries(const std::vector<std::uint32_t> &entries, unsigned int bits)
{
    for (const std::uint32_t entry : entries) {
        if (bits == 8) {
            putonewith(plainentries.data(), static_cast<unsigned char>(entry));
            continue;
        }
        const hexdigits high = hexconvert(static_cast<unsigned char>(entry >> 8));
        const hexdigits low = hexconvert(static_cast<unsigned char>(entry & 0xFF));
        unsigned char *to = textfile.room(8);
        const char text[7] = {'0', 'x', high.high, high.low, low.high, low.low, ','};
        std::memcpy(to, text, sizeof text);
        endentry(to + sizeof text);
    }
}

void byteentries::putwords(const unsigned char *bytes, std::size_t count)
{
    if (halfword && count > 0) {
        halfword = false;
        unsigned char *to = textfile.room(wordsize + 2);
        wordtext(to, lowbyte, *bytes);
        endentry(to + wordsize);
        ++bytes;
        --count;
    }
    for (; count >= 2 && linecount > 0; bytes += 2, count -= 2) {
        unsigned char *to = textfile.room(wordsize + 2);
        wordtext(to, bytes[0], bytes[1]);
        endentry(to + wordsize);
    }
    for (; count >= 16; bytes += 16, count -= 16) { // a whole line at a time
        unsigned char *to = textfile.room(8 * wordsize + 2);
        linetext(to, bytes);
        to[8 * wordsize] = '\n';
        textfile.commit(to + 8 * wordsize + 1);
        written += 8;
    }
    for (; count >= 2; bytes += 2, count -= 2) {
        unsigned char *to = textfile.room(wordsize + 2);
        wordtext(to, bytes[0], bytes[1]);
        endentry(to + wordsize);
    }
    if (count == 1) {
        halfword = true;
        lowbyte = *bytes;
    }
}

void byteentries::endentry(unsigned char *to)
{
    ++written;
    if (++linecount == 8) {
        *to++ = '\n';
        linecount = 0;
    }
    textfile.commit(to);
}
