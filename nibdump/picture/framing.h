// nibdump: how a picture becomes frames: the cells of a sheet, and how each frame is
// turned to fit a display.
#ifndef NIBDUMP_PICTURE_FRAMING_H
#define NIBDUMP_PICTURE_FRAMING_H

#include <cstdint>

// Frames cut from a sheet: cells of width x height pixels, gap pixels apart, margin
// pixels in from the sheet's edges, taken left to right, then the next row of cells.
// None where either side is 0.
struct framecells {
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int gap = 0;
    unsigned int margin = 0;

    bool any() const { return width > 0 && height > 0; }
};

// A mirror image: left and right swapped, or top and bottom.
enum class flipping { none, horizontal, vertical };

// How each frame is turned: rotated clockwise by rotate degrees (0, 90, 180 or 270),
// then flipped.
struct turning {
    unsigned int rotate = 0;
    flipping flip = flipping::none;

    bool any() const { return rotate != 0 || flip != flipping::none; }
    // True where the turned frame's width is the frame's height.
    bool sideways() const { return rotate == 90 || rotate == 270; }
};

// What becomes of a picture's pixels on the way to the text: cut into cells, each
// turned.
struct framing {
    framecells cells;
    turning turn;

    bool any() const { return cells.any() || turn.any(); }
};

#endif
