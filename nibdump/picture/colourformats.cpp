// nibdump: the colour formats that the text writes colours in.
#include "colourformats.h"

#include <algorithm>
#include <iterator>
#include <vector>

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
void encodergb888(const colour &shade, unsigned int, std::uint32_t *to)
{
    to[0] = shade.red;
    to[1] = shade.green;
    to[2] = shade.blue;
}
colour decodergb888(const std::uint32_t *from)
{
    return {byteof(from, 0), byteof(from, 1), byteof(from, 2)};
}

// Bytes blue, green, red.
void encodebgr888(const colour &shade, unsigned int, std::uint32_t *to)
{
    to[0] = shade.blue;
    to[1] = shade.green;
    to[2] = shade.red;
}
colour decodebgr888(const std::uint32_t *from)
{
    return {byteof(from, 2), byteof(from, 1), byteof(from, 0)};
}

// Bytes blue, green, red, then the alpha.
void encodebgra8888(const colour &shade, unsigned int alpha, std::uint32_t *to)
{
    encodebgr888(shade, alpha, to);
    to[3] = alpha;
}

// One number: 5 bits red (the highest), 6 green, 5 blue.
void encodergb565(const colour &shade, unsigned int, std::uint32_t *to)
{
    const unsigned int red = shade.red, green = shade.green, blue = shade.blue;
    to[0] = (red >> 3) << 11 | (green >> 2) << 5 | blue >> 3;
}
colour decodergb565(const std::uint32_t *from)
{
    return {widened(from[0] >> 11, 5), widened(from[0] >> 5, 6), widened(from[0], 5)};
}

// One number: 5 bits each of blue (the highest), green and red.
void encodebgr555(const colour &shade, unsigned int, std::uint32_t *to)
{
    const unsigned int red = shade.red, green = shade.green, blue = shade.blue;
    to[0] = (blue >> 3) << 10 | (green >> 3) << 5 | red >> 3;
}
colour decodebgr555(const std::uint32_t *from)
{
    return {widened(from[0], 5), widened(from[0] >> 5, 5), widened(from[0] >> 10, 5)};
}

// One byte: 3 bits red (the highest), 3 green, 2 blue.
void encodergb332(const colour &shade, unsigned int, std::uint32_t *to)
{
    const unsigned int red = shade.red, green = shade.green, blue = shade.blue;
    to[0] = (red & 0xE0U) | (green & 0xE0U) >> 3 | blue >> 6;
}
colour decodergb332(const std::uint32_t *from)
{
    return {widened(from[0] >> 5, 3), widened(from[0] >> 2, 3), widened(from[0], 2)};
}

// The row encoder of a format whose colours encode makes, of entries entries of bits
// bits: encode inlined in a loop of its own.
template <void (*encode)(const colour &, unsigned int, std::uint32_t *), unsigned int entries,
          unsigned int bits>
void encoderowof(const unsigned char *rgba, std::uint64_t width, unsigned char *to, bool swapped,
                 bool alphaeach)
{
    for (std::uint64_t x = 0; x < width; ++x, rgba += 4) {
        std::uint32_t made[4] = {};
        encode({rgba[0], rgba[1], rgba[2]}, rgba[3], made);
        if (bits == 16) {
            const auto low = static_cast<unsigned char>(made[0]);
            const auto high = static_cast<unsigned char>(made[0] >> 8);
            *to++ = swapped ? high : low;
            *to++ = swapped ? low : high;
        } else {
            for (unsigned int i = 0; i < entries; ++i)
                *to++ = static_cast<unsigned char>(made[i]);
        }
        if (alphaeach)
            *to++ = rgba[3];
    }
}

// A format's row: its name, whether palettes take it, the bits kept of each channel,
// its pair, and which entry holds the alpha; a colour's entries of bits bits, entries
// of them, written a row at a time by its encode inlined.
template <void (*encode)(const colour &, unsigned int, std::uint32_t *), unsigned int entries,
          unsigned int bits>
constexpr colourformat formatrow(paletteformat format, const char *name, bool palette,
                                 unsigned int red, unsigned int green, unsigned int blue,
                                 colour (*decode)(const std::uint32_t *), int alphaentry = -1)
{
    return {format,     name,
            palette,    entries,
            bits,       {red, green, blue},
            encode,     decode,
            alphaentry, encoderowof<encode, entries, bits>};
}

// A new colour format is a row here: the palette's first, in the order usage errors
// name them.
const colourformat formats[] = {
    formatrow<encodergb888, 3, 8>(paletteformat::rgb888, "rgb888", true, 8, 8, 8, decodergb888),
    formatrow<encodebgra8888, 4, 8>(paletteformat::bgra8888, "bgra8888", true, 8, 8, 8,
                                    decodebgr888, 3),
    formatrow<encodergb565, 1, 16>(paletteformat::rgb565, "rgb565", true, 5, 6, 5, decodergb565),
    formatrow<encodebgr555, 1, 16>(paletteformat::bgr555, "bgr555", true, 5, 5, 5, decodebgr555),
    formatrow<encodergb332, 1, 8>(paletteformat::rgb332, "rgb332", false, 3, 3, 2, decodergb332),
    formatrow<encodebgr888, 3, 8>(paletteformat::bgr888, "bgr888", false, 8, 8, 8, decodebgr888),
};

} // namespace

const colourformat *colourformatnamed(const std::string &name, bool palette)
{
    const auto *found =
        std::find_if(std::begin(formats), std::end(formats), [&](const colourformat &format) {
            return name == format.name && (format.palette || !palette);
        });
    return found != std::end(formats) ? found : nullptr;
}

const colourformat &colourformatof(paletteformat format)
{
    const auto *found =
        std::find_if(std::begin(formats), std::end(formats),
                     [&](const colourformat &known) { return known.format == format; });
    return found != std::end(formats) ? *found : formats[0]; // none has no pair: the first
}

std::string colourformatnames(bool palette)
{
    const auto count = static_cast<std::size_t>(
        std::count_if(std::begin(formats), std::end(formats),
                      [&](const colourformat &format) { return format.palette || !palette; }));
    std::string names;
    for (std::size_t i = 0; i < count; ++i) // the palette's formats come first
        names += (i == 0 ? "" : i + 1 < count ? ", " : " or ") + std::string(formats[i].name);
    return names;
}

std::string pixelcolournames()
{
    std::vector<const colourformat *> words, bytes;
    for (const colourformat &format : formats)
        if (format.format != paletteformat::none)
            (format.entrybits == 16 ? words : bytes).push_back(&format);
    std::stable_sort(bytes.begin(), bytes.end(), [](const colourformat *a, const colourformat *b) {
        return a->bytes() < b->bytes();
    });
    std::string names;
    for (const colourformat *format : words)
        names += (names.empty() ? "" : ", ") + std::string(format->name);
    names += " (16-bit words)";
    for (std::size_t i = 0; i < bytes.size(); ++i)
        names += (i + 1 < bytes.size() ? ", " : " or ") + std::string(bytes[i]->name);
    return names + " (bytes)";
}
