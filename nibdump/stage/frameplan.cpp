// nibdump: the frames of a picture, and where each lies on its sheet.
#include "frameplan.h"

#include <limits>

namespace {

// The cells of side pixels, gap apart and margin in from both ends, that fill a line of
// length pixels exactly; 0 where none do.
std::uint64_t cellsalong(std::uint32_t length, unsigned int side, unsigned int gap,
                         unsigned int margin)
{
    // Signed 64-bit arithmetic lets a margin wider than half the line come out negative and be
    // refused below, where unsigned would wrap to a huge length.
    const std::int64_t inside = std::int64_t{length} - 2 * std::int64_t{margin};
    // n cells have only n - 1 gaps between them, so one gap is added to make each cell a whole
    // step of side + gap: 70 pixels with side 16 and gap 2 give 72 / 18 = 4 cells.
    if (inside < side || (inside + gap) % (std::int64_t{side} + gap) != 0)
        return 0;
    return static_cast<std::uint64_t>((inside + gap) / (std::int64_t{side} + gap));
}

// The words that name the gap and margin of cells, where they are not 0.
std::string spacing(const framecells &cells)
{
    // Each part brings its own leading space, so a gap of 2 and a margin of 1 read " with a
    // 2-pixel gap and a 1-pixel margin".
    std::string words;
    if (cells.gap > 0)
        words += " a " + std::to_string(cells.gap) + "-pixel gap";
    if (cells.gap > 0 && cells.margin > 0)
        words += " and";
    if (cells.margin > 0)
        words += " a " + std::to_string(cells.margin) + "-pixel margin";
    return words.empty() ? "" : " with" + words;
}

} // namespace

geometry turnedsize(geometry cell, const turning &turn)
{
    return turn.sideways() ? geometry{cell.height, cell.width} : cell;
}

spot turnedfrom(std::int64_t x, std::int64_t y, geometry cell, const turning &turn)
{
    // The turn rotates first and flips second, so going back the flip is undone first, within the
    // turned size, and the rotation after it.
    const geometry turned = turnedsize(cell, turn);
    if (turn.flip == flipping::horizontal)
        x = turned.width - 1 - x;
    if (turn.flip == flipping::vertical)
        y = turned.height - 1 - y;
    // In a 3 x 2 cell turned by 90, pixel 0, 0 comes from column 0, row 1: the bottom left corner
    // moves to the top left.
    switch (turn.rotate) {
    case 90:
        return {y, cell.height - 1 - x};
    case 180:
        return {cell.width - 1 - x, cell.height - 1 - y};
    case 270:
        return {cell.width - 1 - y, x};
    default:
        return {x, y};
    }
}

// Found by trial: each candidate is compared with the two turns pixel by pixel. The unequal sides
// tell sideways turns from the others by width alone.
turning composed(const turning &first, const turning &then)
{
    // The turn that takes each pixel of a 3 x 2 cell where the two take it, in turn.
    const geometry cell{3, 2};
    const geometry middle = turnedsize(cell, first);
    const geometry last = turnedsize(middle, then);
    for (const unsigned int rotate : {0U, 90U, 180U, 270U}) {
        // A vertical flip needs no try of its own, being a rotation of 180 with a horizontal flip,
        // and is returned as that.
        for (const flipping flip : {flipping::none, flipping::horizontal}) {
            const turning candidate{rotate, flip};
            bool same = turnedsize(cell, candidate).width == last.width;
            for (std::int64_t y = 0; y < last.height && same; ++y) {
                for (std::int64_t x = 0; x < last.width && same; ++x) {
                    // Looked up backwards: then was applied last, to a cell of size middle, so it
                    // is undone before first.
                    const spot between = turnedfrom(x, y, middle, then);
                    const spot twice = turnedfrom(between.x, between.y, cell, first);
                    const spot once = turnedfrom(x, y, cell, candidate);
                    same = twice.x == once.x && twice.y == once.y;
                }
            }
            if (same)
                return candidate;
        }
    }
    return then; // every pair of turns is one of the eight
}

std::uint64_t frameplan::cellx(std::uint64_t c) const
{
    // Widened before the sum and product, so that a far cell's start doesn't wrap at 32 bits.
    // Width 16, gap 2 and margin 1 start column 2 at 1 + 2 * 18 = 37.
    return frames.cells.margin + c * (std::uint64_t{frames.cells.width} + frames.cells.gap);
}

std::uint64_t frameplan::celly(std::uint64_t r) const
{
    return frames.cells.margin + r * (std::uint64_t{frames.cells.height} + frames.cells.gap);
}

std::string planframes(geometry sheet, std::uint64_t sheets, const framing &frames, frameplan &plan)
{
    // Clears what an earlier plan left; a sheet without cells relies on columns and rows being 1
    // again. After a refusal the plan is only partly filled.
    plan = frameplan{};
    plan.sheet = sheet;
    plan.sheets = sheets;
    plan.frames = frames;
    plan.cell = sheet;
    if (frames.cells.any()) {
        const framecells &cells = frames.cells;
        const std::uint64_t across = cellsalong(sheet.width, cells.width, cells.gap, cells.margin);
        const std::uint64_t down = cellsalong(sheet.height, cells.height, cells.gap, cells.margin);
        if (across == 0 || down == 0)
            return "Picture of " + std::to_string(sheet.width) + " x " +
                   std::to_string(sheet.height) + " pixels is not a whole number of " +
                   std::to_string(cells.width) + " x " + std::to_string(cells.height) + " frames" +
                   spacing(cells);
        plan.columns = static_cast<std::uint32_t>(across);
        plan.rows = static_cast<std::uint32_t>(down);
        plan.cell = {cells.width, cells.height};
    }
    plan.turned = turnedsize(plan.cell, frames.turn);
    // The frames are stacked as turned, so the turned height counts: at 16 pixels each, 134217727
    // frames pass and one more is refused.
    if (std::uint64_t{plan.turned.height} * plan.count() >
        std::uint64_t{std::numeric_limits<std::int32_t>::max()})
        return "Unsupported bitmap size";
    return "";
}
