// nibdump: the entries of a 1-bit picture cut into the pages of monochrome display
// controllers, a byte a column of 8 rows.
#ifndef NIBDUMP_WRITE_PAGEENTRIES_H
#define NIBDUMP_WRITE_PAGEENTRIES_H

#include "byteentries.h"
#include "nibdump/picture/picture.h"
#include "pixelvalues.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The bytes of a picture whose indices' values (values) are 0 or 1, fed its held rows
// (4 or 8 bits a pixel) top row first, in pieces of any size: pages of 8 rows, top
// page first; in a page a byte a column, left to right, its lowest bit the page's top
// row. The rows missing from a last page shorter than 8 are value 0. One page is held,
// from the first row on.
class pageentries {
  public:
    pageentries(bytesink &entries, std::uint64_t width, unsigned int heldbits,
                const valuetable &values);

    void put(const unsigned char *rows, std::size_t count);
    // After the last row: the last page, if it is short.
    void finish();

  private:
    // The entries of the page's columns; the page then starts again, all index 0.
    void putpage();

    bytesink &entries;
    const std::size_t width;
    rowcuts cuts;
    const bool eightbit;
    valuetable bit;                  // the lowest bit of each index's value
    std::vector<unsigned char> page; // its bytes, a column each
    std::size_t rowdone = 0;         // held bytes of the current row taken
    unsigned int row = 0;            // the current row within its page, 0 to 7
};

#endif
