// nibdump: a PNG file's checks in their order, and its rows as indices or colours.
#include "pngreader.h"
#include "indexedrows.h"
#include "nibdump/input/refusals.h"
#include "pngrows.h"

#include <cstring>
#include <utility>

namespace {

// Takes the indexed picture of size in rows, depth bits a pixel, into read, once
// every row is checked: each index must fit in needs' indexbits(). The line that
// refuses it, or empty.
std::string takeindexed(std::unique_ptr<pngrows> rows, geometry size, unsigned int depth, bool grey,
                        const pixelneeds &needs, picture &read)
{
    const auto width = static_cast<std::uint64_t>(size.width);
    const unsigned int fitbits = needs.indexbits();
    strayindex stray;
    if (!checkindices(*rows, width, depth, fitbits, stray))
        return rows->failure();
    if (stray.found)
        return grey ? moregreys(fitbits, stray.index, stray.x, stray.y)
                    : moreindices(fitbits, stray.index, stray.x, stray.y);
    if (!rows->restart())
        return rows->failure();
    read.size = size;
    read.rows = std::make_unique<indexedrows>(std::move(rows), width, depth,
                                              heldbitsfor(depth, fitbits), fitbits);
    return "";
}

} // namespace

std::string readpng(bytesource &source, std::int64_t knownsize, picture &read,
                    const pixelneeds &needs)
{
    read = picture();
    unsigned char signature[sizeof pngsignature];
    const std::size_t got = source.read(signature, sizeof signature);
    if (std::memcmp(signature, pngsignature, got) != 0)
        return "Broken PNG file: invalid signature";
    if (got < sizeof signature)
        return source.readfailed() ? readerror : "Incomplete PNG file";

    auto rows = std::make_unique<pngrows>(source, knownsize);
    pngheader header;
    colourtable palette;
    std::string refusal = rows->open(header, palette);
    if (!refusal.empty())
        return refusal;
    const geometry size{static_cast<std::int32_t>(header.width),
                        static_cast<std::int32_t>(header.height)};
    // Where the form uses colours, pixels that tRNS makes transparent are so as in a
    // true-colour file; indices written as they stand stay as they are.
    const bool ascolours =
        !header.indexed() || needs.colourrows || (needs.colours && header.transparent);
    refusal = rows->begin(ascolours);
    if (!refusal.empty())
        return refusal;
    if (ascolours) {
        read.size = size;
        read.opaque = (header.colourtype == 0 || header.colourtype == 2) && !header.transparent;
        read.colourrows = std::move(rows);
        return "";
    }
    read.colours = header.colourtype == 3 ? palette : greyramp(header.depth);
    read.alphas = rows->alphas();
    return takeindexed(std::move(rows), size, header.depth, header.colourtype == 0, needs, read);
}
