// nibdump: the picture's palette as the text writes it: a colour for each value a
// pixel is written as, in bytes or 16-bit numbers.
#include "palette.h"
#include "byteentries.h"

#include <cstdint>
#include <string>

namespace {

// The 16-bit number of a colour in format, rgb565 or bgr555.
std::uint16_t wordof(const colour &shade, paletteformat format)
{
    const unsigned int red = shade.red, green = shade.green, blue = shade.blue;
    if (format == paletteformat::rgb565)
        return static_cast<std::uint16_t>((red >> 3) << 11 | (green >> 2) << 5 | blue >> 3);
    return static_cast<std::uint16_t>((blue >> 3) << 10 | (green >> 3) << 5 | red >> 3);
}

// The palette's 16-bit numbers as entries "0x%04x,", eight to a line.
void writewords(blockwriter &textfile, const colourtable &entries, paletteformat format)
{
    std::string text;
    for (std::size_t n = 0; n < entries.size(); ++n) {
        const std::uint16_t word = wordof(entries[n], format);
        const hexdigits high = hexconvert(static_cast<unsigned char>(word >> 8));
        const hexdigits low = hexconvert(static_cast<unsigned char>(word & 0xFF));
        text += {'0', 'x', high.high, high.low, low.high, low.low, ','};
        if (n % 8 == 7)
            text += '\n';
    }
    textfile.write(text.data(), text.size());
}

} // namespace

bool wordentries(paletteformat format)
{
    return format == paletteformat::rgb565 || format == paletteformat::bgr555;
}

colourtable writtencolours(const pixelform &form, const colourtable &colours)
{
    const unsigned int count = 1U << form.bits;
    colourtable entries(count);
    for (unsigned int value = 0; value < count; ++value) {
        const unsigned int index = form.invert ? count - 1 - value : value;
        if (index < colours.size())
            entries[value] = colours[index];
    }
    return entries;
}

std::vector<unsigned char> palettebytes(const pixelform &form, const colourtable &colours)
{
    std::vector<unsigned char> bytes;
    for (const colour &shade : writtencolours(form, colours)) {
        if (form.palette == paletteformat::rgb888)
            bytes.insert(bytes.end(), {shade.red, shade.green, shade.blue});
        else
            bytes.insert(bytes.end(), {shade.blue, shade.green, shade.red, 0xFF});
    }
    return bytes;
}

void writepalettearray(blockwriter &textfile, const declaration &declared, const pixelform &form,
                       const colourtable &colours)
{
    const bool words = wordentries(form.palette);
    const std::string opening =
        (words ? declared.palettetype : declared.type) + " " + declared.palettename() + "[] = {\n";
    textfile.write(opening.data(), opening.size());
    if (words) {
        writewords(textfile, writtencolours(form, colours), form.palette);
    } else {
        const std::vector<unsigned char> bytes = palettebytes(form, colours);
        byteentries entries(textfile, false);
        entries.put(bytes.data(), bytes.size());
    }
    textfile.write("};\n", 3);
}
