// nibdump: the bitmap's headers, their fields and the checks of its form and size.
#include "header.h"

#include <algorithm>
#include <cstring>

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

// Where the information header's size ends: the least that a file must hold.
const std::size_t sizefieldend = 18;

const std::uint32_t os2coresize = 12; // OS/2 1.x: 16-bit width, height and depth
const std::uint32_t os2smallest = 16; // OS/2 2.x: the Windows layout, cut short
const std::uint32_t windowssize = 40;

// A compressed picture may claim at most this many pixels.
const std::int64_t mostcompressedpixels = std::int64_t{1} << 28;

} // namespace

std::size_t headerlength(std::uint32_t infosize)
{
    return std::max(sizefieldend, 14 + std::size_t{std::min(infosize, windowssize)});
}

headerread readheader(bytesource &source, headerbytes &bmpheader)
{
    if (source.read(bmpheader.data(), 2) != 2)
        return headerread::incomplete;
    if (bmpheader[0] != 'B' || bmpheader[1] != 'M')
        return headerread::notbmp;
    if (source.read(bmpheader.data() + 2, sizefieldend - 2) != sizefieldend - 2)
        return headerread::incomplete;
    const std::size_t rest = headerlength(field(bmpheader, 14, 4)) - sizefieldend;
    return source.read(bmpheader.data() + sizefieldend, rest) == rest ? headerread::complete
                                                                      : headerread::incomplete;
}

bitmapheader decodeheader(const headerbytes &bmpheader)
{
    bitmapheader header{};
    header.offset = signedfield(bmpheader, 10);
    header.infosize = field(bmpheader, 14, 4);
    if (header.infosize == os2coresize) {
        header.width = static_cast<std::int32_t>(field(bmpheader, 18, 2));
        header.height = static_cast<std::int32_t>(field(bmpheader, 20, 2));
        header.bitsperpixel = static_cast<std::uint16_t>(field(bmpheader, 24, 2));
        return header;
    }
    if (header.infosize < os2smallest)
        return header; // a size that no form has: refused by its size alone
    header.width = signedfield(bmpheader, 18);
    header.height = signedfield(bmpheader, 22);
    header.bitsperpixel = static_cast<std::uint16_t>(field(bmpheader, 28, 2));
    if (headerlength(header.infosize) >= 34) // an OS/2 2.x header may end before it
        header.compression = field(bmpheader, 30, 4);
    if (headerlength(header.infosize) >= 50)
        header.coloursused = field(bmpheader, 46, 4);
    return header;
}

std::string unsupportedformat(const bitmapheader &header)
{
    const std::uint32_t infosize = header.infosize;
    if (infosize != os2coresize && infosize < os2smallest)
        return "information header of " + std::to_string(infosize) + " bytes";
    const unsigned int bits = header.bitsperpixel;
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && !truecolour(header))
        return std::to_string(bits) + " bits per pixel";
    const std::uint32_t compression = header.compression;
    if (compression == 0)
        return "";
    std::string named = "compression " + std::to_string(compression);
    if (truecolour(header)) {
        // Bit fields, told by a Windows information header (OS/2 2.x's 3 is Huffman).
        const bool fields = (compression == 3 || compression == 6) && header.infosize >= 40 &&
                            header.infosize != 64;
        if (!fields)
            return named;
        return bits == 24 ? named + " with " + std::to_string(bits) + " bits per pixel" : "";
    }
    if (compression > 2)
        return named;
    if ((compression == 1 && bits != 8) || (compression == 2 && bits != 4))
        return named + " with " + std::to_string(bits) + " bits per pixel";
    if (header.height < 0)
        return named + " with the top row first";
    return "";
}

bool truecolour(const bitmapheader &header)
{
    const unsigned int bits = header.bitsperpixel;
    return bits == 16 || bits == 24 || bits == 32;
}

bool supportedsize(const bitmapheader &header)
{
    if (header.width < 0 || header.height == INT32_MIN)
        return false;
    const std::int64_t pixels = std::int64_t{header.width} * std::abs(std::int64_t{header.height});
    return header.compression == 0 || pixels <= mostcompressedpixels;
}
