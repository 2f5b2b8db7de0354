// nibdump: a true-colour picture made ready for the text, after a check of every row.
#include "truecolour.h"
#include "colourrows.h"
#include "firstpalette.h"
#include "nibdump/input/refusals.h"

#include <cstdio>
#include <utility>

namespace {

// The rows of a picture without pixels: none.
class norows : public rowsource {
  public:
    explicit norows(unsigned int bits) : rowsource(bits) {}
    std::size_t next(const unsigned char *&) override { return 0; }
};

// Reads every row of rows, then starts them again from the top; the line that refuses
// them, or empty.
std::string checkrows(rowsource &rows)
{
    const unsigned char *row = nullptr;
    while (rows.next(row)) {
    }
    return rows.refusal();
}

} // namespace

std::string taketruecolour(std::unique_ptr<rowsource> rows, geometry size, const pixelneeds &needs,
                           picture &read)
{
    const auto width = static_cast<std::uint64_t>(size.width);
    read.size = size;
    if (size.width <= 0 || size.height <= 0) { // rows of no pixels, however many
        read.colours = needs.grey() ? greyramp(8) : colourtable();
        read.rows = std::make_unique<norows>(needs.grey() ? 8 : heldbitsfor(8, needs.bits()));
        return "";
    }
    if (needs.grey()) {
        std::string refusal = needs.onepass() ? "" : checkrows(*rows);
        if (!refusal.empty())
            return refusal;
        if (!needs.onepass() && !rows->restart())
            return readerror;
        read.colours = greyramp(8);
        read.rows = std::make_unique<lightnessrows>(std::move(rows), width);
        return "";
    }
    if (needs.onepass() && read.opaque) { // no transparent pixel can come to take entry 0
        read.rows = std::make_unique<growingpalette>(
            std::move(rows), width, heldbitsfor(8, needs.bits()), needs.bits(), read.colours);
        return "";
    }
    firstpalette made;
    straycolour stray;
    if (!makepalette(*rows, width, 1U << needs.bits(), made, stray))
        return rows->refusal();
    if (stray.found)
        return morecolours(needs.bits(), stray.shade, stray.x, stray.y);
    if (!rows->restart())
        return readerror;
    read.colours = std::move(made.colours);
    read.rows = std::make_unique<indexedcolours>(std::move(rows), width, heldbitsfor(8, needs.bits()),
                                                 made.lookup);
    return "";
}
