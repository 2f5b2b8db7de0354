// nibdump: rows of colours (red, green, blue, alpha) as the bytes that a colour format
// writes them in: each 16-bit colour's bytes in memory order, an 8-bit alpha after each
// colour where the form asks.
#ifndef NIBDUMP_WRITE_COLOURPIXELS_H
#define NIBDUMP_WRITE_COLOURPIXELS_H

#include "nibdump/picture/colourformats.h"
#include "nibdump/picture/pixelform.h"

#include <cstdint>

// Turns rows of colours into the bytes of the form's colour format, a pixel after
// another: a 16-bit colour low byte first, high first where the bytes are swapped.
class colourencoder {
  public:
    explicit colourencoder(const pixelform &form);

    // The bytes that a pixel takes: its colour's, and its alpha's where each pixel has
    // one after its colour.
    unsigned int pixelbytes() const { return colourbytes + (alphaeach ? 1U : 0U); }
    // Writes the bytes of width pixels of colours, 4 bytes a pixel from row on, at to.
    void encode(const unsigned char *row, std::uint64_t width, unsigned char *to) const;

  private:
    const colourformat &format;
    const unsigned int colourbytes;
    const bool swapbytes;
    const bool alphaeach;
};

#endif
