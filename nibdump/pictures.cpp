// nibdump: a picture read from a file of either format, and made ready for the text.
#include "pictures.h"
#include "nibdump/bmp/reader.h"
#include "nibdump/png/pngreader.h"
#include "nibdump/truecolour/dither.h"

#include <algorithm>
#include <utility>

const char notapicture[] = "Not a picture nibdump reads (BMP or PNG)";

std::string readpicture(bytesource &source, std::int64_t knownsize, picture &bitmap,
                        const pixelneeds &needs)
{
    const unsigned char *first = nullptr;
    const bool png = source.look(first) > 0 && first[0] == 0x89; // the PNG signature's byte
    std::string refusal = png ? readpng(source, knownsize, bitmap, needs)
                              : readbitmap(source, knownsize, bitmap, needs);
    if (refusal == notbitmap) // nor a PNG file
        return notapicture;
    if (!refusal.empty() || !needs.dither)
        return refusal;
    bitmap.rows = std::make_unique<ditheredrows>(std::move(bitmap.rows), bitmap.size,
                                                 bitmap.colours, needs.bits);
    bitmap.colours = greyramp(8);
    return "";
}
