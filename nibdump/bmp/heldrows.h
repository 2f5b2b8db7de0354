// nibdump: rows held in the pixel buffer: uncompressed rows from a file that can't
// tell its size, read as they come, the check of held indices, and the buffer handed
// to the writer.
#ifndef NIBDUMP_BMP_HELDROWS_H
#define NIBDUMP_BMP_HELDROWS_H

#include "header.h"
#include "nibdump/input/bytesource.h"
#include "nibdump/picture/picture.h"
#include "pixelbuffer.h"

#include <cstdint>

// Uncompressed rows read as they come into the pixel buffer: readrowsasheld those of
// the buffer's depth stored bottom row first, which are the pixel buffer as it is,
// straight into it; readrows those of any depth, through its converter (none for the
// buffer's depth), noting in stray the first index that needs more than fitbits bits.
capture readrowsasheld(bytesource &source, pixelbuffer &pixels);
capture readrows(bytesource &source, const storedrows &rows, pixelbuffer &pixels,
                 unsigned int fitbits, strayindex &stray);

// Notes in stray the first pixel held in pixels, which holds all that the picture
// takes, whose index needs more than fitbits bits.
void checkheld(const pixelbuffer &pixels, unsigned int fitbits, strayindex &stray);

// The rows of a pixel buffer, top row first, a row a piece; none unless the buffer
// holds all that the picture takes.
class heldrows : public rowsource {
  public:
    explicit heldrows(pixelbuffer held);
    std::size_t next(const unsigned char *&bytes) override;
    const pixelbuffer &buffer() const { return pixels; }

  private:
    pixelbuffer pixels;
    std::size_t rowbytes;
    std::int64_t rowsleft; // counts down to the bottom row, which is stored first
};

#endif
