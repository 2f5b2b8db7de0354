// nibdump: the formats of picture files that it reads, each told by its signature.
#include "formats.h"
#include "nibdump/bmp/reader.h"
#include "nibdump/png/pngreader.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// A new format is a row here and a folder of its reader. A PNG file is told by its
// signature's first byte, so that one whose other bytes are wrong is refused as a
// broken PNG file.
const pictureformat formats[] = {
    {"BMP", "BM", readbitmap},
    {"PNG", "\x89", readpng},
};

} // namespace

const pictureformat *formatof(bytesource &source)
{
    std::size_t longest = 0;
    for (const pictureformat &format : formats)
        longest = std::max(longest, format.signature.size());
    const unsigned char *first = nullptr;
    const std::size_t count = source.peek(first, longest);
    const pictureformat *found =
        std::find_if(std::begin(formats), std::end(formats), [&](const pictureformat &format) {
            return count >= format.signature.size() &&
                   std::memcmp(first, format.signature.data(), format.signature.size()) == 0;
        });
    if (found != std::end(formats))
        return found;
    return count < longest ? formats : nullptr; // too short to tell: the header can't be there
}

std::string notapicture()
{
    std::string names;
    for (const pictureformat &format : formats)
        names += (names.empty() ? "" : " or ") + std::string(format.name);
    return "Not a picture nibdump reads (" + names + ")";
}
