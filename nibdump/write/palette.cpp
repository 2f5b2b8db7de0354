// nibdump: the picture's palette as the text writes it: a colour for each value a
// pixel is written as, in bytes or 16-bit numbers.
#include "palette.h"
#include "byteentries.h"
#include "nibdump/picture/colourformats.h"

#include <string>

// None is tested first, so colourformatof is not asked for the format of a palette that is not
// written.
bool wordentries(paletteformat format)
{
    return format != paletteformat::none && colourformatof(format).entrybits == 16;
}

colourtable writtencolours(const pixelform &form, const colourtable &colours)
{
    const unsigned int count = 1U << form.bits;
    colourtable entries(count);
    for (unsigned int value = 0; value < count; ++value) {
        // With 2 bits inverted, count is 4: value 0 takes the colour of index 3, and value 3 that
        // of index 0.
        const unsigned int index = form.invert ? count - 1 - value : value;
        // A palette shorter than count leaves the entries past its end as the table was made, so
        // the array keeps its full length.
        if (index < colours.size())
            entries[value] = colours[index];
    }
    return entries;
}

std::vector<std::uint32_t> paletteentries(const pixelform &form, const colourtable &colours)
{
    const colourformat &format = colourformatof(form.palette);
    std::vector<std::uint32_t> entries;
    for (const colour &shade : writtencolours(form, colours)) {
        // Room for the entries of one colour: a format's entries must not exceed 4, and only that
        // many are copied.
        std::uint32_t made[4] = {};
        format.encode(shade, 255, made);
        entries.insert(entries.end(), made, made + format.entries);
    }
    return entries;
}

void writepalettearray(blockwriter &textfile, const declaration &declared, const pixelform &form,
                       const colourtable &colours)
{
    const unsigned int bits = colourformatof(form.palette).entrybits;
    const std::string opening = (bits == 16 ? declared.palettetype : declared.type) + " " +
                                declared.palettename() + "[] = {\n";
    textfile.write(opening);
    // Inversion is already in the order of the colours, from writtencolours, so the entries
    // themselves must not be inverted again.
    byteentries entries(textfile, false);
    entries.putentries(paletteentries(form, colours), bits);
    textfile.write("};\n", 3);
}
