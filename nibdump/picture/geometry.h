// nibdump: the size of a picture in pixels.
#ifndef NIBDUMP_PICTURE_GEOMETRY_H
#define NIBDUMP_PICTURE_GEOMETRY_H

#include <cstdint>

// The size of a picture in pixels, as the text states it.
struct geometry {
    std::int32_t width = 0;
    std::int32_t height = 0; // rows, whichever comes first in the file
};

#endif
