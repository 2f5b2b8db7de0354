// nibdump: the value that each palette index is written as: the index itself, or the
// grey level of its colour.
#include "pixelvalues.h"

// Works out the number written for each palette index: valuesfor fills a table of 256, and
// asindices tells whether that table changes nothing.
unsigned int greylevel(unsigned int lightness, unsigned int bits)
{
    // Adding 127 rounds to the nearest: lightness 128 in 2 bits gives (384 + 127) / 255 = 2, where
    // plain division gives 1.
    return (lightness * ((1U << bits) - 1) + 127U) / 255U;
}

valuetable valuesfor(const pixelform &form, const colourtable &colours)
{
    valuetable values{};
    // A negative threshold stands for none given, and 128 takes its place.
    const unsigned int litfrom =
        form.threshold >= 0 ? static_cast<unsigned int>(form.threshold) : 128;
    for (unsigned int index = 0; index < values.size(); ++index) {
        const colour shade = index < colours.size() ? colours[index] : colour{};
        const unsigned int shown = lightness(shade);
        const unsigned int grey = form.bits == 1 && !form.dither ? (shown >= litfrom ? 1U : 0U)
                                                                 : greylevel(shown, form.bits);
        values[index] = static_cast<unsigned char>(form.grey ? grey : index);
    }
    return values;
}

bool asindices(const valuetable &values)
{
    for (unsigned int index = 0; index < values.size(); ++index)
        if (values[index] != index)
            return false;
    return true;
}
