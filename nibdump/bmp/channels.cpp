// nibdump: the channels of a true-colour bitmap's pixels.
#include "channels.h"

#include <array>

namespace {

// Where the bit fields stand in the file: right after a Windows information header of
// 40 bytes, or inside a longer one at the same place.
const std::uint64_t masksat = 54;

std::uint32_t little(const unsigned char *bytes)
{
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

} // namespace

bool readmasks(bytesource &source, const bitmapheader &header, channelmasks &masks,
               std::uint64_t &taken)
{
    taken = 0;
    if (header.compression == 0) {
        masks = header.bitsperpixel == 16 ? channelmasks{0x7c00, 0x03e0, 0x001f, 0}
                                          : channelmasks{0xff0000, 0xff00, 0xff, 0};
        return true;
    }
    // Bit fields: red, green, blue, then alpha where the header holds it or asks for it.
    const bool withalpha = header.compression == 6 || header.infosize >= 56;
    std::array<unsigned char, 16> fields{};
    const std::size_t want = withalpha ? 16 : 12;
    if (source.position() != masksat || source.read(fields.data(), want) != want)
        return false;
    taken = want;
    masks = {little(&fields[0]), little(&fields[4]), little(&fields[8]),
             withalpha ? little(&fields[12]) : 0};
    return true;
}

unsigned char channelreader::channel::of(std::uint32_t pixel) const
{
    if (most == 0)
        return 0;
    const std::uint64_t value = (pixel & mask) >> shift;
    return static_cast<unsigned char>((value * 255 + most / 2) / most);
}

channelreader::channelreader(const channelmasks &masks, unsigned int bits) : bits(bits)
{
    const auto make = [](std::uint32_t mask) {
        channel made;
        made.mask = mask;
        while (made.shift < 32 && (mask >> made.shift & 1) == 0)
            ++made.shift;
        made.most = made.shift < 32 ? mask >> made.shift : 0;
        return made;
    };
    red = make(masks.red);
    green = make(masks.green);
    blue = make(masks.blue);
    alpha = make(masks.alpha);
}

void channelreader::read(const unsigned char *stored, std::uint64_t width,
                         unsigned char *colours) const
{
    if (bits == 24) { // blue, green, red
        for (std::uint64_t x = 0; x < width; ++x, stored += 3, colours += 4) {
            colours[0] = stored[2];
            colours[1] = stored[1];
            colours[2] = stored[0];
            colours[3] = 255;
        }
        return;
    }
    for (std::uint64_t x = 0; x < width; ++x, colours += 4) {
        const std::uint32_t pixel =
            bits == 16 ? std::uint32_t{stored[2 * x]} | std::uint32_t{stored[2 * x + 1]} << 8
                       : little(stored + 4 * x);
        colours[0] = red.of(pixel);
        colours[1] = green.of(pixel);
        colours[2] = blue.of(pixel);
        colours[3] = alpha.mask == 0 ? 255 : alpha.of(pixel);
    }
}
