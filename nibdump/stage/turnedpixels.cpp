// nibdump: rows of pixels copied, mirrored and turned sideways, for frames cut from a
// picture and turned.
#include "turnedpixels.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Pixel x of a row of pixels of bits bits (4, 8; 32 taking 4 bytes), and its setting.
template <unsigned int bits> struct pixels;

template <> struct pixels<4> {
    static unsigned int get(const unsigned char *row, std::uint64_t x)
    {
        return x % 2 == 0 ? leftpixel(row[x / 2]) : rightpixel(row[x / 2]);
    }
    static void set(unsigned char *row, std::uint64_t x, unsigned int value)
    {
        unsigned char &byte = row[x / 2];
        byte = static_cast<unsigned char>(x % 2 == 0 ? (byte & 0x0F) | value << 4
                                                     : (byte & 0xF0) | value);
    }
};

template <> struct pixels<8> {
    static unsigned int get(const unsigned char *row, std::uint64_t x) { return row[x]; }
    static void set(unsigned char *row, std::uint64_t x, unsigned int value)
    {
        row[x] = static_cast<unsigned char>(value);
    }
};

template <> struct pixels<32> {
    static std::uint32_t get(const unsigned char *row, std::uint64_t x)
    {
        std::uint32_t value = 0;
        std::memcpy(&value, row + 4 * x, 4);
        return value;
    }
    static void set(unsigned char *row, std::uint64_t x, std::uint32_t value)
    {
        std::memcpy(row + 4 * x, &value, 4);
    }
};

// The bytes of count columns from column first on, each the pixel of upper over that
// of lower (its high nibble, and its low), into held: two of each row's bytes' pixels
// at a time, 32 at a time with SSE2.
void pairbytes(const unsigned char *upper, const unsigned char *lower, std::uint64_t first,
               std::size_t count, unsigned char *held)
{
    std::size_t k = 0;
    if (first % 2 != 0 && count > 0) {
        held[k++] =
            static_cast<unsigned char>((upper[first / 2] & 0x0F) << 4 | (lower[first / 2] & 0x0F));
    }
    const unsigned char *a = upper + (first + k) / 2, *b = lower + (first + k) / 2;
#if defined(__SSE2__)
    const __m128i high = _mm_set1_epi8(static_cast<char>(0xF0));
    const __m128i low = _mm_set1_epi8(0x0F);
    for (; k + 32 <= count; k += 32, a += 16, b += 16) {
        const __m128i above = _mm_loadu_si128(reinterpret_cast<const __m128i *>(a));
        const __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b));
        const __m128i lefts =
            _mm_or_si128(_mm_and_si128(above, high), _mm_and_si128(_mm_srli_epi16(below, 4), low));
        const __m128i rights =
            _mm_or_si128(_mm_and_si128(_mm_slli_epi16(above, 4), high), _mm_and_si128(below, low));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(held + k), _mm_unpacklo_epi8(lefts, rights));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(held + k + 16),
                         _mm_unpackhi_epi8(lefts, rights));
    }
#endif
    for (; k + 1 < count; k += 2, ++a, ++b) {
        held[k] = static_cast<unsigned char>((*a & 0xF0) | *b >> 4);
        held[k + 1] = static_cast<unsigned char>((*a & 0x0F) << 4 | (*b & 0x0F));
    }
    if (k < count) // a last column alone
        held[k] = static_cast<unsigned char>(pixels<4>::get(upper, first + k) << 4 |
                                             pixels<4>::get(lower, first + k));
}

// Fills count rows (at most sidewaysblock) of a frame turned sideways, from row first on, rowbytes
// apart at out: a block of the cell's columns, each a row, read down the cell's rows, which are
// stride bytes apart at rows, the cell's column 0 at column left.
template <unsigned int bits>
void sidewaysrowsof(unsigned char *out, std::size_t rowbytes, std::uint64_t first,
                    std::size_t count, const unsigned char *rows, std::uint64_t stride,
                    std::uint64_t left, const frameplan &plan)
{
    std::array<std::uint64_t, sidewaysblock> column{}; // of the cell, for each row of the block
    for (std::size_t k = 0; k < count; ++k)
        column[k] =
            left +
            static_cast<std::uint64_t>(
                turnedfrom(0, static_cast<std::int64_t>(first + k), plan.cell, plan.frames.turn).x);
    const spot start = turnedfrom(0, static_cast<std::int64_t>(first), plan.cell, plan.frames.turn);
    const std::int64_t step =
        plan.turned.width > 1
            ? turnedfrom(1, static_cast<std::int64_t>(first), plan.cell, plan.frames.turn).y -
                  start.y
            : 0;
    const auto width = static_cast<std::uint64_t>(plan.turned.width);
    const auto rowat = [&](std::uint64_t x) {
        return rows +
               static_cast<std::uint64_t>(start.y + step * static_cast<std::int64_t>(x)) * stride;
    };
    std::uint64_t x = 0;
    if (bits == 4) { // in tiles of 64 of the cell's rows, two at a time
        constexpr std::uint64_t across = 64;
        std::array<unsigned char, across * sidewaysblock> tile{}; // [row of the cell][k]
        for (; x + across <= width; x += across) {
            // the block's columns from the leftmost, each row of the block taking its own
            const bool rightwards = count < 2 || column[1] > column[0];
            const std::uint64_t leftmost = rightwards ? column[0] : column[count - 1];
            // each pair of the cell's rows as the written bytes of every column: tile[j][k]
            for (std::uint64_t j = 0; j < across / 2; ++j)
                pairbytes(rowat(x + 2 * j), rowat(x + 2 * j + 1), leftmost, count,
                          tile.data() + j * sidewaysblock);
            for (std::size_t block = 0; block < count; ++block) {
                const std::size_t k = rightwards ? block : count - 1 - block;
                unsigned char *to = out + block * rowbytes + x / 2;
                for (std::uint64_t j = 0; j < across / 2; ++j)
                    to[j] = tile[j * sidewaysblock + k];
            }
        }
    }
    for (; x < width; ++x) {
        const unsigned char *row = rowat(x);
        for (std::size_t k = 0; k < count; ++k)
            pixels<bits>::set(out + k * rowbytes, x, pixels<bits>::get(row, column[k]));
    }
}

} // namespace

unsigned char *largebytes(std::size_t size)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const std::size_t huge = std::size_t{2} << 20;
    if (size >= huge) {
        void *bytes = std::aligned_alloc(huge, (size + huge - 1) / huge * huge);
        if (bytes)
            madvise(bytes, (size + huge - 1) / huge * huge, MADV_HUGEPAGE); // a hint only
        return static_cast<unsigned char *>(bytes);
    }
#endif
    return static_cast<unsigned char *>(std::malloc(std::max<std::size_t>(size, 1)));
}

void copypixels(unsigned char *out, const unsigned char *from, std::uint64_t left,
                std::uint64_t width, unsigned int bits)
{
    if (bits != 4) {
        std::memcpy(out, from + left * bits / 8, width * bits / 8);
        return;
    }
    if (left % 2 == 0) {
        std::memcpy(out, from + left / 2, (width + 1) / 2);
    } else {
        for (std::uint64_t i = 0; i < width / 2; ++i)
            out[i] = static_cast<unsigned char>(from[(left + 2 * i) / 2] << 4 |
                                                from[(left + 2 * i + 1) / 2] >> 4);
        if (width % 2 != 0)
            out[width / 2] = static_cast<unsigned char>(from[(left + width - 1) / 2] << 4);
    }
    if (width % 2 != 0)
        out[width / 2] &= 0xF0; // the unused low nibble of an odd last pixel
}

void mirrorpixels(unsigned char *out, const unsigned char *from, std::uint64_t last,
                  std::uint64_t width, unsigned int bits)
{
    if (bits == 8) {
        std::reverse_copy(from + last + 1 - width, from + last + 1, out);
        return;
    }
    if (bits == 32) {
        for (std::uint64_t x = 0; x < width; ++x)
            std::memcpy(out + 4 * x, from + 4 * (last - x), 4);
        return;
    }
    if (last % 2 != 0 && width % 2 == 0) { // whole bytes, each with its nibbles swapped
        const unsigned char *byte = from + last / 2;
        for (std::uint64_t i = 0; i < width / 2; ++i, --byte)
            out[i] = static_cast<unsigned char>((*byte << 4 | *byte >> 4) & 0xFF);
        return;
    }
    for (std::uint64_t x = 0; x < width; ++x)
        pixels<4>::set(out, x, pixels<4>::get(from, last - x));
}

void sidewaysrows(unsigned char *out, std::size_t rowbytes, std::uint64_t first, std::size_t count,
                  const unsigned char *rows, std::uint64_t stride, std::uint64_t left,
                  const frameplan &plan, unsigned int bits)
{
    if (bits == 4)
        sidewaysrowsof<4>(out, rowbytes, first, count, rows, stride, left, plan);
    else if (bits == 8)
        sidewaysrowsof<8>(out, rowbytes, first, count, rows, stride, left, plan);
    else
        sidewaysrowsof<32>(out, rowbytes, first, count, rows, stride, left, plan);
}
