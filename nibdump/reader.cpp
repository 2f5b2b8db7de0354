// nibdump: the bitmap's header and its pixel array, read into the pixel buffer.
#include "nibdump.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// The little-endian value of the size bytes at position.
std::uint32_t field(const headerbytes &bmpheader, std::size_t position, std::size_t size)
{
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;)
        value = value << 8 | bmpheader[position + i];
    return value;
}

std::int32_t signedfield(const headerbytes &bmpheader, std::size_t position)
{
    const std::uint32_t value = field(bmpheader, position, 4);
    std::int32_t result;
    std::memcpy(&result, &value, sizeof result); // two's complement
    return result;
}

// Reads and drops count bytes; false if the file ends first.
bool skip(std::FILE *file, std::int64_t count)
{
    unsigned char block[4096];
    while (count > 0) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::int64_t>(count, sizeof block));
        const std::size_t got = std::fread(block, 1, want, file);
        if (got == 0)
            return false;
        count -= static_cast<std::int64_t>(got);
    }
    return true;
}

// Gives pixels room for capacity bytes, keeping those it holds; false if out of memory.
bool reserve(pixelbuffer &pixels, std::size_t capacity)
{
    std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[capacity]);
    if (!bytes)
        return false;
    if (pixels.size > 0)
        std::memcpy(bytes.get(), pixels.bytes.get(), pixels.size);
    pixels.bytes = std::move(bytes);
    return true;
}

// The first allocation for a file that can't tell its size; it doubles as bytes come.
const std::size_t firstcapacity = std::size_t{1024} * 1024;

} // namespace

bool readheader(std::FILE *binaryfile, headerbytes &bmpheader)
{
    return std::fread(bmpheader.data(), 1, headersize, binaryfile) == headersize;
}

bitmapheader decodeheader(const headerbytes &bmpheader)
{
    bitmapheader header;
    header.filesize = signedfield(bmpheader, 2);
    header.offset = signedfield(bmpheader, 10);
    header.infosize = field(bmpheader, 14, 4);
    header.width = signedfield(bmpheader, 18);
    header.height = signedfield(bmpheader, 22);
    header.bitsperpixel = static_cast<std::uint16_t>(field(bmpheader, 28, 2));
    header.compression = field(bmpheader, 30, 4);
    return header;
}

std::int32_t computestride(std::int32_t width)
{
    if (width % 8 != 0)
        return (width / 8 + 1) * 4;
    return width / 2;
}

bool isfourbit(const bitmapheader &header)
{
    return header.infosize >= 40 && header.bitsperpixel == 4 && header.compression == 0;
}

bool holdspixels(const bitmapheader &header, std::int64_t knownsize)
{
    const std::uint64_t needed =
        picturebytes(header.width, header.height, computestride(header.width));
    if (needed == 0)
        return true;
    const std::int64_t offset = header.offset;
    if (offset < static_cast<std::int64_t>(headersize) || header.filesize < offset ||
        static_cast<std::uint64_t>(header.filesize - offset) < needed)
        return false;
    return knownsize < 0 ||
           (knownsize >= offset && static_cast<std::uint64_t>(knownsize - offset) >= needed);
}

capture capturepixels(std::FILE *binaryfile, const bitmapheader &header, std::int64_t knownsize,
                      pixelbuffer &pixels)
{
    pixels = pixelbuffer();
    pixels.width = header.width;
    pixels.height = header.height;
    pixels.rowstride = computestride(header.width);
    const std::uint64_t needed = picturebytes(pixels.width, pixels.height, pixels.rowstride);
    if (needed == 0)
        return capture::complete;
    if (!holdspixels(header, knownsize))
        return capture::incomplete;
    const std::int64_t offset = header.offset;
    // The colour table, and whatever else lies between the header and the pixel array.
    if (!skip(binaryfile, offset - static_cast<std::int64_t>(headersize)))
        return capture::incomplete;

    std::uint64_t limit = std::min(static_cast<std::uint64_t>(header.filesize - offset),
                                   static_cast<std::uint64_t>(pixels.height) *
                                       static_cast<std::uint64_t>(pixels.rowstride));
    if (knownsize >= 0)
        limit = std::min(limit, static_cast<std::uint64_t>(knownsize - offset));
    if (limit > SIZE_MAX)
        return capture::nomemory;
    std::size_t capacity = knownsize >= 0 ? limit : std::min<std::uint64_t>(limit, firstcapacity);
    if (!reserve(pixels, capacity))
        return capture::nomemory;
    while (pixels.size < limit) {
        if (pixels.size == capacity) {
            capacity = std::min<std::uint64_t>(limit, 2 * static_cast<std::uint64_t>(capacity));
            if (!reserve(pixels, capacity))
                return capture::nomemory;
        }
        const std::size_t got =
            std::fread(pixels.bytes.get() + pixels.size, 1, capacity - pixels.size, binaryfile);
        if (got == 0)
            break;
        pixels.size += got;
    }
    return pixels.size >= needed ? capture::complete : capture::incomplete;
}
