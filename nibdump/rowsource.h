// nibdump: a picture's pixels as the writer takes them: held rows, top row first.
#ifndef NIBDUMP_ROWSOURCE_H
#define NIBDUMP_ROWSOURCE_H

#include <cstddef>

// The rows of a picture, top row first, in pieces of any size. Rows of 4 bits a pixel
// take (width + 1) / 2 bytes, the left pixel of each byte in its high nibble, an odd
// width leaving a row's last low nibble unused; rows of 8 bits (8-bit indices kept as
// they stand) a byte a pixel. The rows stored in a file, held in a pixel buffer or
// decoded from RLE data all come this way.
class rowsource {
  public:
    explicit rowsource(unsigned int bits = 4) : pixelbits(bits) {}
    rowsource(const rowsource &) = delete;
    rowsource &operator=(const rowsource &) = delete;
    virtual ~rowsource() = default;

    // Points bytes at the next piece and gives its length; 0 after the last row, and
    // from a read that fails on the way.
    virtual std::size_t next(const unsigned char *&bytes) = 0;
    // True if a read failed before the last row.
    virtual bool failed() const { return false; }
    // Bits a pixel: 4 or 8.
    unsigned int bits() const { return pixelbits; }

  private:
    unsigned int pixelbits;
};

#endif
