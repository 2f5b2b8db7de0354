// nibdump: a picture's rows as a decoder gives them, whole and top row first, before
// they are held: palette indices as stored, or colours of 4 bytes a pixel.
#ifndef NIBDUMP_PICTURE_SCANLINES_H
#define NIBDUMP_PICTURE_SCANLINES_H

#include <string>

// The rows of a picture, top row first, each whole: packed palette indices (1, 2, 4 or
// 8 bits, the leftmost pixel in a byte's highest bits) or colours (red, green, blue,
// alpha, a byte each). They can be read again from the top, as checks before the text
// need.
class scanlines {
  public:
    scanlines() = default;
    scanlines(const scanlines &) = delete;
    scanlines &operator=(const scanlines &) = delete;
    virtual ~scanlines() = default;

    // Points row at the next row; false after the last row, and once one fails.
    virtual bool next(const unsigned char *&row) = 0;
    // Starts again from the top row; false if it can't.
    virtual bool restart() = 0;
    // Why the rows ended before the last: the line that refuses the picture, or empty.
    virtual std::string failure() const = 0;
};

// The bytes of a colour pixel: red, green, blue, alpha.
constexpr unsigned int colourbytes = 4;

// A pixel whose alpha is below this is transparent.
constexpr unsigned int opaquealpha = 128;

#endif
