// nibdump: the entries of 4-bit rows run on with no break between rows, the form of
// pixels written when no other is asked for; taken a word of bytes at a time.
#ifndef NIBDUMP_WRITE_PIXELENTRIES_H
#define NIBDUMP_WRITE_PIXELENTRIES_H

#include "byteentries.h"
#include "nibdump/picture/picture.h"

#include <cstddef>
#include <cstdint>

// The entries of a picture's pixels, fed its 4-bit rows top row first: two pixels to
// an entry with no break between rows. Rows may come in pieces of any size.
class pixelentries {
  public:
    pixelentries(byteentries &entries, std::uint64_t width);

    // The next count bytes of the rows, (width + 1) / 2 bytes a row, the left pixel
    // of each byte in its high nibble; an odd width ignores a row's last low nibble.
    void put(const unsigned char *rows, std::size_t count);
    // After the last row: an odd number of pixels ends with an entry whose missing
    // pixel counts as index 0.
    void finish();

  private:
    void putshifted(const unsigned char *bytes, std::size_t count);

    byteentries &entries;
    rowcuts cuts;
    bool carrying = false; // a pixel waits for its pair, after an odd row
    unsigned int carry = 0;
};

#endif
