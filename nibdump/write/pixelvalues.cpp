// nibdump: the value that each palette index is written as: the index itself, or the
// grey level of its colour.
#include "pixelvalues.h"

unsigned int greylevel(unsigned int lightness, unsigned int bits)
{
    return (lightness * ((1U << bits) - 1) + 127U) / 255U;
}

valuetable valuesfor(const pixelform &form, const colourtable &colours)
{
    valuetable values{};
    for (unsigned int index = 0; index < values.size(); ++index) {
        const colour shade = index < colours.size() ? colours[index] : colour{};
        values[index] =
            static_cast<unsigned char>(form.grey ? greylevel(lightness(shade), form.bits) : index);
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
