// nibdump: a picture's rows handed on as its frames, each cut and turned.
#include "framecutter.h"

#include <cstring>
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

// Fills row y of the turned frame, width pixels, from the cell whose row 0 starts at
// rows and column 0 at column left, rows being stride bytes apart.
template <unsigned int bits>
void turnrow(unsigned char *out, const unsigned char *rows, std::uint64_t stride,
             std::uint64_t left, std::int64_t y, const frameplan &plan)
{
    const auto width = static_cast<std::int64_t>(plan.turned.width);
    const spot first = turnedfrom(0, y, plan.cell, plan.frames.turn);
    const spot second = turnedfrom(1, y, plan.cell, plan.frames.turn);
    const std::int64_t dx = second.x - first.x, dy = second.y - first.y;
    std::int64_t x = first.x + static_cast<std::int64_t>(left), sy = first.y;
    for (std::int64_t out_x = 0; out_x < width; ++out_x, x += dx, sy += dy)
        pixels<bits>::set(out, static_cast<std::uint64_t>(out_x),
                          pixels<bits>::get(rows + static_cast<std::uint64_t>(sy) * stride,
                                            static_cast<std::uint64_t>(x)));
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

} // namespace

framecutter::framecutter(const frameplan &plan, unsigned int pixelbits)
    : plan(plan), pixelbits(pixelbits),
      sheetrowbytes(rowbytesfor(static_cast<std::uint64_t>(plan.sheet.width), pixelbits))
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
    band.resize(static_cast<std::size_t>(sheetrowbytes * height));
    for (; sheetrowsread < first + height; ++sheetrowsread) {
        const unsigned char *from = sheetrow();
        if (!from)
            return false;
        if (sheetrowsread >= first)
            std::memcpy(band.data() + (sheetrowsread - first) * sheetrowbytes, from,
                        static_cast<std::size_t>(sheetrowbytes));
    }
    return true;
}

void framecutter::cutrow(std::uint64_t y)
{
    const std::uint64_t left = plan.cellx(frame % plan.cells() % plan.columns);
    if (!plan.frames.turn.any()) {
        copypixels(row.data(), band.data() + y * sheetrowbytes, left,
                   static_cast<std::uint64_t>(plan.cell.width), pixelbits);
        return;
    }
    const auto turnedy = static_cast<std::int64_t>(y);
    if (pixelbits == 4)
        turnrow<4>(row.data(), band.data(), sheetrowbytes, left, turnedy, plan);
    else if (pixelbits == 8)
        turnrow<8>(row.data(), band.data(), sheetrowbytes, left, turnedy, plan);
    else
        turnrow<32>(row.data(), band.data(), sheetrowbytes, left, turnedy, plan);
}

const unsigned char *framecutter::next(const fetch &sheetrow)
{
    const auto height = static_cast<std::uint64_t>(std::max(plan.turned.height, 0));
    if (frame == plan.count() || height == 0 || plan.turned.width <= 0)
        return nullptr;
    if (!started || rowout == height) {
        if (started && ++frame == plan.count()) { // the rows under the last cells read through
            while (sheetrowsread < static_cast<std::uint64_t>(plan.sheet.height) * plan.sheets &&
                   sheetrow())
                ++sheetrowsread;
            return nullptr;
        }
        started = true;
        rowout = 0;
        const std::uint64_t cell = frame % plan.cells();
        if (cell % plan.columns == 0 && !loadband(cell / plan.columns, sheetrow)) {
            frame = plan.count();
            return nullptr;
        }
        row.assign(static_cast<std::size_t>(
                       rowbytesfor(static_cast<std::uint64_t>(plan.turned.width), pixelbits)),
                   0);
    }
    cutrow(rowout++);
    return row.data();
}

framedrows::framedrows(std::unique_ptr<rowsource> rows, const frameplan &plan)
    : rowsource(rows->bits()), rows(std::move(rows)), gatherer(*this->rows),
      sheetrow(static_cast<std::size_t>(
          rowbytesfor(static_cast<std::uint64_t>(std::max(plan.sheet.width, 0)), bits()))),
      cutter(plan, bits()),
      rowbytes(static_cast<std::size_t>(
          rowbytesfor(static_cast<std::uint64_t>(std::max(plan.turned.width, 0)), bits())))
{
}

std::size_t framedrows::next(const unsigned char *&bytes)
{
    bytes = cutter.next([this]() { return gatherer.next(sheetrow) ? sheetrow.data() : nullptr; });
    return bytes ? rowbytes : 0;
}

framedscanlines::framedscanlines(std::unique_ptr<scanlines> rows, const frameplan &plan)
    : rows(std::move(rows)), cutter(plan, 8 * colourbytes)
{
}

bool framedscanlines::next(const unsigned char *&row)
{
    row = cutter.next([this]() {
        const unsigned char *sheetrow = nullptr;
        return rows->next(sheetrow) ? sheetrow : nullptr;
    });
    return row != nullptr;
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
