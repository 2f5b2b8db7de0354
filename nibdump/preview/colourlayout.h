// nibdump: what a preview shows of each pixel, read back from the arrays of a text as
// a program reads them: its colour, from its index's colour, its own colour's entries,
// and whether its alpha, where the text writes one, lets it show.
#ifndef NIBDUMP_PREVIEW_COLOURLAYOUT_H
#define NIBDUMP_PREVIEW_COLOURLAYOUT_H

#include "layout.h"
#include "nibdump/picture/picture.h"
#include "nibdump/picture/pixelform.h"

#include <cstdint>
#include <vector>

// A pixel as a preview shows it: its colour, or the terminal's own background where it
// is transparent (its alpha below half).
struct shownpixel {
    colour shade;
    bool visible = true;
};

// The pixels of a picture of size written in form, read back from its text's arrays:
// indices through their palette's colours, or a grey from black to white; each pixel's
// own colour, 16-bit ones from their numbers or their bytes, swapped or not; the alpha
// from its own array, after the pixels, after each colour, or bgra8888's.
class arraycolours {
  public:
    arraycolours(const std::vector<std::vector<std::uint32_t>> &arrays, geometry size,
                 const pixelform &form);
    shownpixel at(std::uint64_t x, std::uint64_t y) const;
    // The value of the pixel at x, y of a form of indices or levels (arrayvalues).
    unsigned int value(std::uint64_t x, std::uint64_t y) const { return values.at(x, y); }

  private:
    // The entry where the pixel's colour starts, in entries of the first array.
    std::uint64_t entryof(std::uint64_t x, std::uint64_t y) const;
    colour colourat(std::uint64_t x, std::uint64_t y) const;
    // True where the pixel's alpha, where the text writes one, is half or more.
    bool visibleat(std::uint64_t x, std::uint64_t y) const;

    const std::vector<std::uint32_t> &entries;
    const std::vector<std::uint32_t> *alphas = nullptr; // the alpha levels' entries
    std::uint64_t alphafirst = 0;                       // the first of them
    const geometry size;
    const pixelform form;
    const arrayvalues values;
    colourtable valuecolours;
    unsigned int pixelentries = 1; // entries a pixel's colour takes
};

#endif
