// nibdump: where each pixel's value stands in the bytes of a picture's array, by the
// layout of its pixel form; read back from those bytes, as a program reads them.
#ifndef NIBDUMP_PREVIEW_LAYOUT_H
#define NIBDUMP_PREVIEW_LAYOUT_H

#include "nibdump/picture/picture.h"
#include "nibdump/picture/pixelform.h"
#include "nibdump/write/layouts.h"

#include <cstdint>
#include <vector>

// The values of a picture of size in the entries of its array, written in form: the
// palette's bytes first where the form puts them there, then the pixels, where the
// form's layout puts them (layouts.h), leftmost pixel of a byte in its highest bits
// or its lowest.
class arrayvalues {
  public:
    arrayvalues(const std::vector<std::uint32_t> &entries, geometry size, const pixelform &form);
    // The value of the pixel at x, y (0 past the entries' end).
    unsigned int at(std::uint64_t x, std::uint64_t y) const;

  private:
    const std::vector<std::uint32_t> &entries;
    const geometry size;
    const pixelform form;
    const layout &laid;      // where its pixels' bits lie
    std::uint64_t first = 0; // the pixels' first entry, after a palette's bytes
};

// The colours that the palette read back gives each value, 0 to 2^bits - 1: from the
// picture's array (palette first) or the palette's own, in the form's format.
colourtable palettecolours(const std::vector<std::vector<std::uint32_t>> &arrays,
                           const pixelform &form);

#endif
