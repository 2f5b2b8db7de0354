// nibdump: the picture stage: a picture read from a file of any format it reads, and
// made ready, once, for what the text needs.
#include "pictures.h"
#include "alphataps.h"
#include "colourindices.h"
#include "colourpass.h"
#include "dither.h"
#include "formats.h"
#include "framecutter.h"

#include <utility>

std::string readpicture(bytesource &source, std::int64_t knownsize, picture &read,
                        const pixelneeds &needs)
{
    const pictureformat *format = formatof(source);
    if (!format)
        return notapicture();
    std::string refusal = format->read(source, knownsize, read, needs);
    if (refusal.empty())
        refusal = turnandcut(read, needs.frames());
    if (!refusal.empty())
        return refusal;
    if (needs.colourrows())
        return takecolours(read, needs);
    if (needs.alphaplane() > 0) // the alpha of each pixel gathered as its rows pass
        tapalpha(read, needs.alphaplane());
    if (read.rows->colours()) // colours made indices or grey levels, once
        refusal = taketruecolour(std::move(read.rows), read.size, needs, read);
    if (!refusal.empty() || !needs.dither())
        return refusal;
    read.rows =
        std::make_unique<ditheredrows>(std::move(read.rows), read.size, read.colours, needs.bits(),
                                       static_cast<std::uint64_t>(read.framesize().height));
    read.colours = greyramp(8);
    return "";
}
