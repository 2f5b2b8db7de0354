// nibdump: a picture's rows handed on as its frames, each cut and turned.
#include "framecutter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif
#include <utility>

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

// size bytes, not cleared, for a buffer that a picture fills: where the system can, in
// pages of 2 MiB, so that filling it costs a few page faults, not one a 4 KiB page.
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

// Copies width pixels of bits bits from column left of from to out.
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

// Copies width pixels of bits bits from column last of from down to column last -
// width + 1 to out, the last first: a row mirrored.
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

// The count 4-bit pixels of row from column first on, a byte each into held: a byte
// of the row at a time where both its pixels are taken, 16 at a time with SSE2.
void nibblesalong(const unsigned char *row, std::uint64_t first, std::size_t count,
                  unsigned char *held)
{
    std::size_t k = 0;
    if (first % 2 != 0 && count > 0)
        held[k++] = static_cast<unsigned char>(row[first / 2] & 0x0F);
    const unsigned char *byte = row + (first + k) / 2;
#if defined(__SSE2__)
    const __m128i low = _mm_set1_epi8(0x0F);
    for (; k + 32 <= count; k += 32, byte += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(byte));
        const __m128i left = _mm_and_si128(_mm_srli_epi16(bytes, 4), low);
        const __m128i right = _mm_and_si128(bytes, low);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(held + k), _mm_unpacklo_epi8(left, right));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(held + k + 16),
                         _mm_unpackhi_epi8(left, right));
    }
#endif
    for (; k + 1 < count; k += 2, ++byte) {
        held[k] = static_cast<unsigned char>(*byte >> 4);
        held[k + 1] = static_cast<unsigned char>(*byte & 0x0F);
    }
    if (k < count) // a last pixel alone
        held[k] = static_cast<unsigned char>(pixels<4>::get(row, first + k));
}

// The rows of a frame turned sideways made at a time: 128 of the cell's columns, whose
// 4-bit pixels fill a cache line of each of its rows.
constexpr std::size_t sidewaysblock = 128;

// Fills count rows (at most sidewaysblock) of a frame turned sideways, from row first on, rowbytes
// apart at out: a block of the cell's columns, each a row, read down the cell's rows, which are
// stride bytes apart at rows, the cell's column 0 at column left.
template <unsigned int bits>
void sidewaysrows(unsigned char *out, std::size_t rowbytes, std::uint64_t first, std::size_t count,
                  const unsigned char *rows, std::uint64_t stride, std::uint64_t left,
                  const frameplan &plan)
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
    if (bits == 4) { // in tiles of 64 of the cell's rows, held a byte a pixel, two at a time
        constexpr std::uint64_t across = 64;
        std::array<unsigned char, across * sidewaysblock> tile{}; // [row of the cell][k]
        for (; x + across <= width; x += across) {
            // the block's columns from the leftmost, each row of the block taking its own
            const bool rightwards = count < 2 || column[1] > column[0];
            for (std::uint64_t i = 0; i < across; ++i)
                nibblesalong(rowat(x + i), rightwards ? column[0] : column[count - 1], count,
                             tile.data() + i * sidewaysblock);
            for (std::size_t block = 0; block < count; ++block) {
                const std::size_t k = rightwards ? block : count - 1 - block;
                unsigned char *to = out + block * rowbytes + x / 2;
                for (std::uint64_t j = 0; j < across / 2; ++j)
                    to[j] = static_cast<unsigned char>(tile[2 * j * sidewaysblock + k] << 4 |
                                                       tile[(2 * j + 1) * sidewaysblock + k]);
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

framecutter::framecutter(const frameplan &plan, unsigned int pixelbits)
    : plan(plan), pixelbits(pixelbits),
      sheetrowbytes(rowbytesfor(static_cast<std::uint64_t>(plan.sheet.width), pixelbits)),
      framerowbytes(static_cast<std::size_t>(
          rowbytesfor(static_cast<std::uint64_t>(std::max(plan.turned.width, 0)), pixelbits)))
{
}

void framecutter::restart()
{
    sheetrowsread = 0;
    frame = 0;
    rowout = 0;
    started = false;
}

bool framecutter::loadband(std::uint64_t cellrow, const fetch &sheetrow)
{
    const std::uint64_t sheet = frame / plan.cells();
    const std::uint64_t first =
        sheet * static_cast<std::uint64_t>(plan.sheet.height) + plan.celly(cellrow);
    const auto height = static_cast<std::uint64_t>(plan.cell.height);
    if (bandbytes < sheetrowbytes * height) { // left as it comes: every byte is read into
        bandbytes = sheetrowbytes * height;
        band.reset(largebytes(static_cast<std::size_t>(bandbytes)));
        if (!band)
            throw std::bad_alloc();
    }
    for (; sheetrowsread < first + height; ++sheetrowsread)
        if (!sheetrow(sheetrowsread >= first ? band.get() + (sheetrowsread - first) * sheetrowbytes
                                             : nullptr))
            return false;
    return true;
}

void framecutter::cutrow(std::uint64_t y, unsigned char *to) const
{
    if (!plan.frames.turn.any()) {
        copypixels(to, band.get() + y * sheetrowbytes, left,
                   static_cast<std::uint64_t>(plan.cell.width), pixelbits);
        return;
    }
    // Not sideways: a row of the cell, as it stands or mirrored.
    const auto turnedy = static_cast<std::int64_t>(y);
    const spot first = turnedfrom(0, turnedy, plan.cell, plan.frames.turn);
    const unsigned char *row = band.get() + static_cast<std::uint64_t>(first.y) * sheetrowbytes;
    const auto width = static_cast<std::uint64_t>(plan.cell.width);
    if (turnedfrom(1, turnedy, plan.cell, plan.frames.turn).x > first.x || width == 1)
        copypixels(to, row, left + static_cast<std::uint64_t>(first.x), width, pixelbits);
    else
        mirrorpixels(to, row, left + static_cast<std::uint64_t>(first.x), width, pixelbits);
}

// Starts the next frame, the first at the first call: its band of the sheet loaded
// where it starts a row of cells. False once the frames end, or the sheet's rows.
bool framecutter::startframe(const fetch &sheetrow)
{
    if (started && ++frame == plan.count()) { // the rows under the last cells read through
        while (sheetrowsread < static_cast<std::uint64_t>(plan.sheet.height) * plan.sheets &&
               sheetrow(nullptr))
            ++sheetrowsread;
        return false;
    }
    started = true;
    rowout = 0;
    const std::uint64_t cell = frame % plan.cells();
    left = plan.cellx(cell % plan.columns);
    if (cell % plan.columns == 0 && !loadband(cell / plan.columns, sheetrow)) {
        frame = plan.count();
        return false;
    }
    return true;
}

std::size_t framecutter::take(const fetch &sheetrow, unsigned char *to, std::size_t most)
{
    const auto height = static_cast<std::uint64_t>(std::max(plan.turned.height, 0));
    if (frame == plan.count() || height == 0 || plan.turned.width <= 0)
        return 0;
    if ((!started || rowout == height) && !startframe(sheetrow))
        return 0;
    const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(most, height - rowout));
    if (plan.frames.turn.sideways()) { // a block of the cell's columns at a time
        for (std::size_t done = 0; done < count;) {
            const std::size_t block = std::min<std::size_t>(count - done, sidewaysblock);
            unsigned char *out = to + done * framerowbytes;
            std::memset(out, 0, block * framerowbytes);
            if (pixelbits == 4)
                sidewaysrows<4>(out, framerowbytes, rowout, block, band.get(), sheetrowbytes, left,
                                plan);
            else if (pixelbits == 8)
                sidewaysrows<8>(out, framerowbytes, rowout, block, band.get(), sheetrowbytes, left,
                                plan);
            else
                sidewaysrows<32>(out, framerowbytes, rowout, block, band.get(), sheetrowbytes, left,
                                 plan);
            rowout += block;
            done += block;
        }
        return count;
    }
    for (std::size_t i = 0; i < count; ++i, to += framerowbytes)
        cutrow(rowout++, to);
    return count;
}

framedrows::framedrows(std::unique_ptr<rowsource> rows, const frameplan &plan)
    : rowsource(rows->bits()), rows(std::move(rows)), gatherer(*this->rows), cutter(plan, bits()),
      sheetrowbytes(static_cast<std::size_t>(
          rowbytesfor(static_cast<std::uint64_t>(std::max(plan.sheet.width, 0)), bits())))
{
}

std::size_t framedrows::next(const unsigned char *&bytes)
{
    // 64 KiB of rows, or a block of the rows of a frame turned sideways
    const std::size_t rowbytes = std::max<std::size_t>(cutter.rowbytes(), 1);
    const std::size_t most =
        std::max<std::size_t>(std::size_t{65536} / rowbytes, cutter.sideways() ? sidewaysblock : 1);
    piece.resize(most * rowbytes);
    const std::size_t count =
        cutter.take([this](unsigned char *into) { return gatherer.next(into, sheetrowbytes); },
                    piece.data(), most);
    bytes = piece.data();
    return count * cutter.rowbytes();
}

framedscanlines::framedscanlines(std::unique_ptr<scanlines> rows, const frameplan &plan)
    : rows(std::move(rows)), cutter(plan, 8 * colourbytes), row(cutter.rowbytes()),
      sheetbytes(static_cast<std::size_t>(std::max(plan.sheet.width, 0)) * colourbytes)
{
}

bool framedscanlines::next(const unsigned char *&out)
{
    const std::size_t count = cutter.take(
        [this](unsigned char *into) {
            const unsigned char *sheetrow = nullptr;
            if (!rows->next(sheetrow))
                return false;
            if (into)
                std::memcpy(into, sheetrow, sheetbytes);
            return true;
        },
        row.data(), 1);
    out = row.data();
    return count == 1;
}

bool framedscanlines::restart()
{
    cutter.restart();
    return rows->restart();
}

std::string turnandcut(picture &read, const framing &frames)
{
    if (!read.orientation.any())
        return frames.any() ? cutframes(read, frames) : "";
    if (!frames.cells.any()) // one turn, the picture's own, then the one asked for
        return cutframes(read, {{}, composed(read.orientation, frames.turn)});
    std::string refusal = cutframes(read, {{}, read.orientation});
    return refusal.empty() ? cutframes(read, frames) : refusal;
}

std::string cutframes(picture &read, const framing &frames)
{
    frameplan plan;
    if (std::string refusal = planframes(read.framesize(), read.framecount, frames, plan);
        !refusal.empty())
        return refusal;
    if (read.colourrows)
        read.colourrows = std::make_unique<framedscanlines>(std::move(read.colourrows), plan);
    else
        read.rows = std::make_unique<framedrows>(std::move(read.rows), plan);
    read.size = {
        plan.turned.width,
        static_cast<std::int32_t>(plan.turned.height * static_cast<std::int64_t>(plan.count()))};
    std::vector<unsigned int> delays; // each cell shown as long as the frame it is cut from
    for (const unsigned int delay : read.delays)
        delays.insert(delays.end(), std::uint64_t{plan.columns} * plan.rows, delay);
    read.delays = std::move(delays);
    read.framecount = plan.count();
    read.framed = read.framed || frames.cells.any();
    return "";
}
