// nibdump: the colour formats that the text writes colours in.
#include "colourformats.h"

#include <algorithm>
#include <iterator>

namespace {

// A channel of bits bits scaled to 8.
unsigned char widened(std::uint32_t value, unsigned int bits)
{
    const std::uint32_t most = (1U << bits) - 1;
    return static_cast<unsigned char>(((value & most) * 255 + most / 2) / most);
}

// The byte of entry at.
unsigned char byteof(const std::uint32_t *from, unsigned int at)
{
    return static_cast<unsigned char>(from[at]);
}

// Bytes red, green, blue.
void encodergb888(const colour &shade, std::uint32_t *to)
{
    to[0] = shade.red;
    to[1] = shade.green;
    to[2] = shade.blue;
}
colour decodergb888(const std::uint32_t *from)
{
    return {byteof(from, 0), byteof(from, 1), byteof(from, 2)};
}

// Bytes blue, green, red, then 0xff.
void encodebgra8888(const colour &shade, std::uint32_t *to)
{
    to[0] = shade.blue;
    to[1] = shade.green;
    to[2] = shade.red;
    to[3] = 0xFF;
}
colour decodebgra8888(const std::uint32_t *from)
{
    return {byteof(from, 2), byteof(from, 1), byteof(from, 0)};
}

// One number: 5 bits red (the highest), 6 green, 5 blue.
void encodergb565(const colour &shade, std::uint32_t *to)
{
    const unsigned int red = shade.red, green = shade.green, blue = shade.blue;
    to[0] = (red >> 3) << 11 | (green >> 2) << 5 | blue >> 3;
}
colour decodergb565(const std::uint32_t *from)
{
    return {widened(from[0] >> 11, 5), widened(from[0] >> 5, 6), widened(from[0], 5)};
}

// One number: 5 bits each of blue (the highest), green and red.
void encodebgr555(const colour &shade, std::uint32_t *to)
{
    const unsigned int red = shade.red, green = shade.green, blue = shade.blue;
    to[0] = (blue >> 3) << 10 | (green >> 3) << 5 | red >> 3;
}
colour decodebgr555(const std::uint32_t *from)
{
    return {widened(from[0], 5), widened(from[0] >> 5, 5), widened(from[0] >> 10, 5)};
}

// A new colour format is a row here.
const colourformat formats[] = {
    {paletteformat::rgb888, "rgb888", 3, 8, encodergb888, decodergb888},
    {paletteformat::bgra8888, "bgra8888", 4, 8, encodebgra8888, decodebgra8888},
    {paletteformat::rgb565, "rgb565", 1, 16, encodergb565, decodergb565},
    {paletteformat::bgr555, "bgr555", 1, 16, encodebgr555, decodebgr555},
};

} // namespace

const colourformat *colourformatnamed(const std::string &name)
{
    const auto *found =
        std::find_if(std::begin(formats), std::end(formats),
                     [&](const colourformat &format) { return name == format.name; });
    return found != std::end(formats) ? found : nullptr;
}

const colourformat &colourformatof(paletteformat format)
{
    const auto *found =
        std::find_if(std::begin(formats), std::end(formats),
                     [&](const colourformat &known) { return known.format == format; });
    return found != std::end(formats) ? *found : formats[0]; // none has no pair: the first
}

std::string colourformatnames()
{
    std::string names;
    for (std::size_t i = 0; i < std::size(formats); ++i)
        names += (i == 0                       ? ""
                  : i + 1 < std::size(formats) ? ", "
                                               : " or ") +
                 std::string(formats[i].name);
    return names;
}
