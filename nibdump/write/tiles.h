// nibdump: pixels cut into tiles, written tile by tile, and the pictures that can't be
// cut into them.
#ifndef NIBDUMP_WRITE_TILES_H
#define NIBDUMP_WRITE_TILES_H

#include "byteentries.h"
#include "nibdump/picture/picture.h"
#include "nibdump/picture/pixelform.h"

#include <cstddef>
#include <string>
#include <vector>

// Bytes laid out as lines of linebytes each (a row of pixels, or a page), reordered
// into tiles: each band of linesabove lines is held whole, then handed on tile by
// tile, left to right, each tile the tilebytes bytes of each of its lines in turn, a
// few KiB at a time.
class tileorder final : public bytesink {
  public:
    tileorder(bytesink &to, std::size_t linebytes, std::size_t tilebytes, std::size_t linesabove);

    void put(const unsigned char *bytes, std::size_t count) override;

  private:
    void putband();

    bytesink &to;
    const std::size_t linebytes;
    const std::size_t tilebytes;
    const std::size_t linesabove;
    std::vector<unsigned char> band;    // the lines of a band of tiles, as they come
    std::vector<unsigned char> ordered; // the next of them, tile by tile
    std::size_t filled = 0;
};

// The line that refuses a picture of size that is not a whole number of the form's
// tiles ("Picture of 13 x 11 pixels is not a whole number of 8 x 8 tiles"), or empty.
std::string tilerefusal(geometry size, const pixelform &form);

#endif
