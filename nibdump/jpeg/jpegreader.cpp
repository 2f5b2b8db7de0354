// nibdump: reading a JPEG file through libjpeg.
#include "jpegreader.h"
#include "jpegrows.h"

#include <memory>
#include <utility>

// Opens a JPEG file's rows and hands them to the picture; read's fields are filled only once open
// succeeds, so a refused file leaves it freshly reset.
std::string readjpeg(bytesource &source, std::int64_t knownsize, picture &read, const pixelneeds &)
{
    read = picture();
    auto rows = std::make_unique<jpegrows>(source, knownsize);
    geometry size;
    std::string refusal = rows->open(size);
    if (!refusal.empty())
        return refusal;
    read.size = size;
    read.opaque = true;
    read.orientation = rows->orientation();
    read.rows = std::move(rows);
    return "";
}
