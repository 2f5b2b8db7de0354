// nibdump: a picture's rows handed on as its frames, each cut and turned.
#include "framecutter.h"
#include "console/endrun.h"
#include "turnedpixels.h"

#include <algorithm>
#include <cstring>
#include <utility>

framecutter::framecutter(const frameplan &plan, unsigned int pixelbits)
    : plan(plan), pixelbits(pixelbits),
      sheetrowbytes(rowbytesfor(static_cast<std::uint64_t>(plan.sheet.width), pixelbits)),
      framerowbytes(
          static_cast<std::size_t>(rowbytesfor(std::uint64_t{plan.turned.width}, pixelbits)))
{
}

void framecutter::restart()
{
    sheetrowsread = 0;
    frame = 0;
    rowout = 0;
    started = false;
}

// Makes room in the band for bytes bytes of rows, keeping the filled bytes: room for
// the whole band where it takes up to 64 MiB, else twice as much as before, so that a
// picture whose header claims more rows than its file holds takes no more memory than
// the rows that come.
void framecutter::makeroom(std::uint64_t bytes, std::uint64_t whole, std::uint64_t filled)
{
    if (bytes <= bandbytes)
        return;
    const std::uint64_t first = std::uint64_t{64} << 20;
    const std::uint64_t room = std::min(whole, std::max({bytes, first, 2 * bandbytes}));
    std::unique_ptr<unsigned char, void (*)(void *)> grown(
        largebytes(static_cast<std::size_t>(room)), std::free);
    if (!grown)
        runoutofmemory();
    if (filled > 0)
        std::memcpy(grown.get(), band.get(), static_cast<std::size_t>(filled));
    band = std::move(grown);
    bandbytes = room;
}

bool framecutter::loadband(std::uint64_t cellrow, const fetch &sheetrow)
{
    const std::uint64_t sheet = frame / plan.cells();
    const std::uint64_t first =
        sheet * static_cast<std::uint64_t>(plan.sheet.height) + plan.celly(cellrow);
    const auto height = static_cast<std::uint64_t>(plan.cell.height);
    for (; sheetrowsread < first + height; ++sheetrowsread) {
        unsigned char *into = nullptr; // where the row goes, none above the cells
        if (sheetrowsread >= first) {
            const std::uint64_t at = (sheetrowsread - first) * sheetrowbytes;
            makeroom(at + sheetrowbytes, height * sheetrowbytes, at);
            into = band.get() + at;
        }
        if (!sheetrow(into))
            return false;
    }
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

bool framecutter::ready(const fetch &sheetrow)
{
    const auto height = std::uint64_t{plan.turned.height};
    if (frame == plan.count() || height == 0 || plan.turned.width == 0)
        return false;
    return (started && rowout < height) || startframe(sheetrow);
}

std::size_t framecutter::take(const fetch &sheetrow, unsigned char *to, std::size_t most)
{
    if (!ready(sheetrow))
        return 0;
    const auto height = static_cast<std::uint64_t>(plan.turned.height);
    const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(most, height - rowout));
    if (plan.frames.turn.sideways()) { // a block of the cell's columns at a time
        for (std::size_t done = 0; done < count;) {
            const std::size_t block = std::min<std::size_t>(count - done, sidewaysblock);
            unsigned char *out = to + done * framerowbytes;
            std::memset(out, 0, block * framerowbytes);
            sidewaysrows(out, framerowbytes, rowout, block, band.get(), sheetrowbytes, left, plan,
                         pixelbits);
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
      sheetrowbytes(static_cast<std::size_t>(rowbytesfor(std::uint64_t{plan.sheet.width}, bits())))
{
}

std::size_t framedrows::next(const unsigned char *&bytes)
{
    // 64 KiB of rows, or a block of the rows of a frame turned sideways; a row of colours
    const std::size_t rowbytes = std::max<std::size_t>(cutter.rowbytes(), 1);
    const std::size_t most = colours()
                                 ? 1
                                 : std::max<std::size_t>(std::size_t{65536} / rowbytes,
                                                         cutter.sideways() ? sidewaysblock : 1);
    const framecutter::fetch fetch = [this](unsigned char *into) {
        return gatherer.next(into, sheetrowbytes);
    };
    if (!cutter.ready(fetch)) // the rows that come first, before room is made for any
        return 0;
    piece.resize(most * rowbytes);
    const std::size_t count = cutter.take(fetch, piece.data(), most);
    bytes = piece.data();
    return count * cutter.rowbytes();
}

bool framedrows::restart()
{
    cutter.restart();
    gatherer.restart();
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
    read.rows = std::make_unique<framedrows>(std::move(read.rows), plan);
    read.size = {plan.turned.width,
                 static_cast<std::uint32_t>(std::uint64_t{plan.turned.height} * plan.count())};
    std::vector<unsigned int> delays; // each cell shown as long as the frame it is cut from
    for (const unsigned int delay : read.delays)
        delays.insert(delays.end(), std::uint64_t{plan.columns} * plan.rows, delay);
    read.delays = std::move(delays);
    read.framecount = plan.count();
    read.framed = read.framed || frames.cells.any();
    return "";
}
