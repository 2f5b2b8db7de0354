// nibdump: a PNG file's checks in their order, and its rows as indices or colours.
#include "pngreader.h"
#include "nibdump/input/indexedrows.h"
#include "nibdump/input/refusals.h"
#include "pngrows.h"

#include <cstring>
#include <utility>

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
    const geometry size = statedsize(header.width, header.height);
    // Where the form uses colours, pixels that tRNS makes transparent are so as in a
    // true-colour file; indices written as they stand stay as they are.
    const bool ascolours =
        !header.indexed() || needs.colourrows() || (needs.colours() && header.transparent);
    refusal = rows->begin(ascolours);
    if (!refusal.empty())
        return refusal;
    if (ascolours) {
        read.size = size;
        read.opaque = (header.colourtype == 0 || header.colourtype == 2) && !header.transparent;
        read.rows = std::move(rows);
        return "";
    }
    read.colours = header.colourtype == 3 ? palette : greyramp(header.depth);
    read.alphas = rows->alphas();
    return takeindexed(std::move(rows), size, header.depth, header.colourtype == 0, needs, read);
}
