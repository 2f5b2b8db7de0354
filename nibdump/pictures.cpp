// nibdump: the picture stage: a picture read from a file of any format it reads, and
// made ready, once, for what the text needs.
#include "pictures.h"
#include "formats.h"
#include "nibdump/truecolour/dither.h"
#include "nibdump/truecolour/truecolour.h"

#include <algorithm>
#include <utility>

std::string readpicture(bytesource &source, std::int64_t knownsize, picture &bitmap,
                        const pixelneeds &needs)
{
    const pictureformat *format = formatof(source);
    if (!format)
        return notapicture();
    std::string refusal = format->read(source, knownsize, bitmap, needs);
    if (refusal.empty() && bitmap.colourrows) // colours made indices or grey levels, once
        refusal = taketruecolour(std::move(bitmap.colourrows), bitmap.size, needs, bitmap);
    if (!refusal.empty() || !needs.dither)
        return refusal;
    bitmap.rows = std::make_unique<ditheredrows>(std::move(bitmap.rows), bitmap.size,
                                                 bitmap.colours, needs.bits);
    bitmap.colours = greyramp(8);
    return "";
}
