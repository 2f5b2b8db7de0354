// nibdump: the formats of picture files that it reads, each told by its signature.
#include "formats.h"
#include "nibdump/bmp/reader.h"
#include "nibdump/gif/gifreader.h"
#include "nibdump/jpeg/jpegreader.h"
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
    {"JPEG", "\xff\xd8\xff", readjpeg},
    {"GIF", "GIF8", readgif},
};

} // namespace

const pictureformat *formatof(bytesource &source)
{
    std::size_t longest = 0;
    for (const pictureformat &format : formats)
        longest = std::max(longest, format.signature.size());
    const unsigned char *first = nullptr;
    const std::size_t count = source.peek(first, longest);
    // The bytes there are, as far as they go, against each signature.
    const auto startsas = [&](const pictureformat &format) {
        return std::memcmp(first, format.signature.data(),
                           std::min(count, format.signature.size())) == 0;
    };
    const pictureformat *found =
        std::find_if(std::begin(formats), std::end(formats), [&](const pictureformat &format) {
            return count >= format.signature.size() && startsas(format);
        });
    if (found == std::end(formats)) // a file cut short inside a signature
        found = std::find_if(std::begin(formats), std::end(formats), startsas);
    if (found != std::end(formats))
        return found;
    // too short to tell: the header can't be there
    return count < formats[0].signature.size() ? formats : nullptr;
}

std::string formatnames()
{
    std::string names;
    for (std::size_t i = 0; i < std::size(formats); ++i)
        names += (i == 0                       ? ""
                  : i + 1 < std::size(formats) ? ", "
                                               : " or ") +
                 std::string(formats[i].name);
    return names;
}

std::string notapicture()
{
    return "Not a picture nibdump reads (" + formatnames() + ")";
}
