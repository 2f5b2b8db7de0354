// nibdump: the colours of a picture's palette, and their lightness.
#ifndef NIBDUMP_PICTURE_COLOURTABLE_H
#define NIBDUMP_PICTURE_COLOURTABLE_H

#include <vector>

// A colour of the picture's palette, 8 bits a channel.
struct colour {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
};

// The picture's palette: the colour of each index it holds, index 0 first. An index
// past its end has no colour of its own, and shows black.
using colourtable = std::vector<colour>;

// A colour's lightness, 0 (black) to 255 (white): (299 R + 587 G + 114 B + 500) / 1000.
inline unsigned int lightness(const colour &shade)
{
    return (299U * shade.red + 587U * shade.green + 114U * shade.blue + 500U) / 1000U;
}

// The grey ramp of bits bits: value v of 2^bits - 1 the grey v 255 / (2^bits - 1), 0
// black, the largest white.
inline colourtable greyramp(unsigned int bits)
{
    const unsigned int top = (1U << bits) - 1;
    colourtable ramp;
    for (unsigned int value = 0; value <= top; ++value) {
        const auto grey = static_cast<unsigned char>(value * 255 / top);
        ramp.push_back({grey, grey, grey});
    }
    return ramp;
}

#endif
