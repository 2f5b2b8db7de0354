// nibdump: the bitmap read into the 4-bit pixel buffer, its checks in their order,
// and the choice of the function that reads its form of pixels.
#include "nibdump.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The first allocation for a file that can't tell its size; it doubles as bytes come.
const std::uint64_t firstcapacity = std::uint64_t{1024} * 1024;

// A read that failed, which is not the end of the file.
const char *const readerror = "Error reading bitmap file";

} // namespace

bool makeroom(pixelbuffer &pixels, std::size_t &capacity, std::uint64_t want, std::uint64_t limit,
              bool sizeknown)
{
    if (want <= capacity)
        return true;
    const std::uint64_t grown =
        sizeknown ? limit
                  : std::min(limit, std::max({want, 2 * std::uint64_t{capacity}, firstcapacity}));
    if (grown > SIZE_MAX)
        return false;
    void *bytes = std::realloc(pixels.bytes.get(), static_cast<std::size_t>(grown));
    if (!bytes)
        return false;
    static_cast<void>(pixels.bytes.release()); // now owned as bytes
    pixels.bytes.reset(static_cast<unsigned char *>(bytes));
    capacity = static_cast<std::size_t>(grown);
    return true;
}

capture capturepixels(bytesource &source, const bitmapheader &header, std::int64_t knownsize,
                      pixelbuffer &pixels, strayindex &stray)
{
    pixels = pixelbuffer();
    pixels.width = header.width;
    pixels.height = std::abs(header.height);
    pixels.rowstride = computestride(header.width);
    if (picturebytes(pixels.width, pixels.height, pixels.rowstride) == 0)
        return capture::complete;
    const std::int64_t offset = header.offset;
    const auto headerend = static_cast<std::int64_t>(headerlength(header.infosize));
    if (offset < headerend || (knownsize >= 0 && knownsize < offset))
        return capture::incomplete;
    const std::int64_t available = knownsize >= 0 ? knownsize - offset : -1;

    // The colour table, and whatever else lies between the headers and the pixel array.
    if (!source.skip(static_cast<std::uint64_t>(offset - headerend)))
        return capture::incomplete;
    if (header.compression == 0) {
        if (header.bitsperpixel == 4 && header.height > 0)
            return readfourbitrows(source, available, pixels);
        return readrows(source, header, available, pixels, stray);
    }
    // RLE: a few bytes may leave the whole picture index 0, so the buffer starts as zeros.
    const std::uint64_t size =
        static_cast<std::uint64_t>(pixels.height) * static_cast<std::uint64_t>(pixels.rowstride);
    pixels.bytes.reset(static_cast<unsigned char *>(std::calloc(size, 1)));
    if (!pixels.bytes)
        return capture::nomemory;
    pixels.size = static_cast<std::size_t>(size);
    return header.compression == 1 ? decoderle8(source, pixels, stray) : decoderle4(source, pixels);
}

std::string readbitmap(bytesource &source, std::int64_t knownsize, pixelbuffer &pixels)
{
    headerbytes bmpheader{};
    if (!readheader(source, bmpheader))
        return source.readfailed() ? readerror : "Incomplete header";
    const bitmapheader header = decodeheader(bmpheader);
    const std::string format = unsupportedformat(header);
    if (!format.empty())
        return "Unsupported bitmap format: " + format;
    if (!supportedsize(header))
        return "Unsupported bitmap size";
    strayindex stray;
    const capture captured = capturepixels(source, header, knownsize, pixels, stray);
    if (captured == capture::nomemory)
        return "Unsupported bitmap size";
    if (captured == capture::incomplete)
        return source.readfailed() ? readerror : "Incomplete pixel data";
    if (stray.found)
        return "More than 16 colours: index " + std::to_string(stray.index) + " at " +
               std::to_string(stray.x) + "," + std::to_string(stray.y);
    return "";
}
