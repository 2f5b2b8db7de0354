// nibdump: where decoded RLE pixels go: the pixel buffer, or one row of it.
#include "canvas.h"

#include <algorithm>
#include <cstring>

void putnibbles(unsigned char *row, std::int64_t at, unsigned int pattern, std::int64_t left)
{
    if (at % 2 == 1) { // the low nibble of a byte whose high one is there
        row[at / 2] = static_cast<unsigned char>(row[at / 2] | pattern >> 4);
        pattern = (pattern << 4 | pattern >> 4) & 0xFFu; // the next pixel comes first
        ++at;
        --left;
    }
    unsigned char *bytes = row + at / 2;
    const std::int64_t count = left / 2;
    if (count < 64) { // a short run: 8 bytes a move, no call
        const std::uint64_t word = std::uint64_t{pattern} * 0x0101010101010101U;
        std::int64_t i = 0;
        for (; i + 8 <= count; i += 8)
            std::memcpy(bytes + i, &word, 8);
        for (; i < count; ++i)
            bytes[i] = static_cast<unsigned char>(pattern);
    } else {
        std::memset(bytes, static_cast<int>(pattern), static_cast<std::size_t>(count));
    }
    at += left / 2 * 2;
    if (left % 2 == 1)
        row[at / 2] = static_cast<unsigned char>(pattern & 0xF0u);
}

void putpairs(unsigned char *row, unsigned int pattern, std::int64_t left)
{
    for (std::int64_t i = 0; i < left; ++i)
        row[i] = static_cast<unsigned char>(i % 2 == 0 ? pattern >> 4 : pattern & 0x0Fu);
}

namespace {

const int chunk = 64; // pixels placed at a time by placeruns

// The count nibbles from from on, the high nibble of each byte first, a byte each at to.
void spreadnibbles(const unsigned char *from, std::int64_t count, unsigned char *to)
{
    for (std::int64_t k = 0; k < count / 2; ++k) { // a byte at a time, which vectorises
        to[2 * k] = static_cast<unsigned char>(from[k] >> 4);
        to[2 * k + 1] = static_cast<unsigned char>(from[k] & 0x0Fu);
    }
    if (count % 2 == 1)
        to[count - 1] = static_cast<unsigned char>(from[count / 2] >> 4);
}

// chunk pixels of the run or literal run c at p, RLE8's, a byte each, into to.
void eightbitchunk(const unsigned char *p, const rleruns::code &c, unsigned char *to)
{
    unsigned char run[chunk];
    std::memset(run, p[1], chunk);
    std::memcpy(to, c.literal ? p + 2 : run, chunk);
}

// chunk pixels of the run or literal run c at p, RLE4's, a nibble each, into to a byte
// each: a run's two nibbles in turn, or a literal run's nibbles.
void nibblechunk(const unsigned char *p, const rleruns::code &c, unsigned char *to)
{
    unsigned char run[chunk / 2];
    std::memset(run, p[1], chunk / 2);
    const unsigned char *const from = c.literal ? p + 2 : run;
    unsigned char pixels[chunk];
    spreadnibbles(from, chunk, pixels);
    std::memcpy(to, pixels, chunk);
}

} // namespace

std::size_t canvas::placeruns(const unsigned char *bytes, std::size_t room)
{
    const unsigned char *p = bytes;
    const unsigned char *const last = bytes + room;
    const std::int64_t from = x;
    while (p < last && !rleruns::endsruns(p)) {
        const rleruns::code c = nibblecodes ? rleruns::codeat<true>(p) : rleruns::codeat<false>(p);
        if (c.pixels > chunk || x + chunk > pixels.width)
            break;
        if (nibblecodes)
            nibblechunk(p, c, row + x);
        else
            eightbitchunk(p, c, row + x);
        x += c.pixels;
        p += c.length;
    }
    if (x != from) // the pixels after the last run stay 0
        std::memset(row + x, 0,
                    static_cast<std::size_t>(std::min<std::int64_t>(chunk, pixels.width - x)));
    return static_cast<std::size_t>(p - bytes);
}

void canvas::literal(const unsigned char *bytes, int count, bool nibbles)
{
    const std::int64_t visible = row ? std::clamp<std::int64_t>(pixels.width - x, 0, count) : 0;
    if (visible > 0)
        place(bytes, visible, nibbles);
    x += count;
}

void canvas::place(const unsigned char *bytes, std::int64_t visible, bool nibbles)
{
    if (pixels.bits == 8 && nibbles) { // RLE4's nibbles, a byte each
        spreadnibbles(bytes, visible, row + x);
    } else if (pixels.bits == 8) { // 8-bit indices from RLE8
        std::memcpy(row + x, bytes, static_cast<std::size_t>(visible));
    } else if (!nibbles) { // RLE8's indices, held 4 bits each, two to a byte
        unsigned char *held = row + x / 2;
        std::int64_t i = 0;
        if (x % 2 == 1) {
            *held = static_cast<unsigned char>(*held | (bytes[0] & 0x0Fu));
            ++held;
            i = 1;
        }
        for (; i + 1 < visible; i += 2)
            *held++ = static_cast<unsigned char>((bytes[i] & 0x0Fu) << 4 | (bytes[i + 1] & 0x0Fu));
        if (i < visible)
            *held = static_cast<unsigned char>((bytes[i] & 0x0Fu) << 4);
    } else if (x % 2 == 0) { // nibbles where they stand
        std::memcpy(row + x / 2, bytes, static_cast<std::size_t>(visible / 2));
        if (visible % 2 == 1)
            row[(x + visible) / 2] = static_cast<unsigned char>(bytes[visible / 2] & 0xF0u);
    } else { // nibbles a nibble on: pixel 2k - 1 and 2k share a byte
        unsigned char *first = row + x / 2;
        first[0] = static_cast<unsigned char>(first[0] | bytes[0] >> 4);
        for (std::int64_t k = 1; 2 * k - 1 < visible; ++k)
            first[k] = static_cast<unsigned char>((bytes[k - 1] & 0x0Fu) << 4 |
                                                  (2 * k < visible ? bytes[k] >> 4 : 0U));
    }
}
