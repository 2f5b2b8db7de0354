// nibdump: the size of a picture in pixels.
#ifndef NIBDUMP_PICTURE_GEOMETRY_H
#define NIBDUMP_PICTURE_GEOMETRY_H

#include <cstdint>

// The size of a picture in pixels, as the text states it: each side at most 2^31 - 1,
// as the formats read state them.
struct geometry {
    std::uint32_t width = 0;
    std::uint32_t height = 0; // rows, whichever comes first in the file
};

// The size of sides as a file states them, a side below 0 holding no pixels.
inline geometry statedsize(std::int64_t width, std::int64_t height)
{
    return {static_cast<std::uint32_t>(width < 0 ? 0 : width),
            static_cast<std::uint32_t>(height < 0 ? 0 : height)};
}

#endif
