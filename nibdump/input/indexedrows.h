// nibdump: rows of packed palette indices, as a decoder gives them, checked against
// the colours of the pixel form and handed on as held rows.
#ifndef NIBDUMP_INPUT_INDEXEDROWS_H
#define NIBDUMP_INPUT_INDEXEDROWS_H

#include "nibdump/input/depths.h"
#include "nibdump/picture/picture.h"
#include "nibdump/picture/pixelform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Reads every row of rows, width pixels of bits bits, from the top, noting in stray
// the first index that needs more than fitbits bits; false if the rows failed.
bool checkindices(rowsource &rows, std::uint64_t width, unsigned int bits, unsigned int fitbits,
                  strayindex &stray);

// The rows of rows, width pixels of bits bits, as held rows of heldbits bits, a row a
// piece, each index checked again against fitbits bits.
class indexedrows : public rowsource {
  public:
    indexedrows(std::unique_ptr<rowsource> rows, std::uint64_t width, unsigned int bits,
                unsigned int heldbits, unsigned int fitbits);
    std::size_t next(const unsigned char *&bytes) override;
    // True if a row failed, or held an index that the check before did not find.
    bool failed() const override { return !rows->refusal().empty() || changed; }

  private:
    std::unique_ptr<rowsource> rows;
    const std::uint64_t rowbytes;
    const rowconverter convert;
    const indexcheck check;
    const std::size_t heldrow;
    std::vector<unsigned char> held;
    bool changed = false;
};

// Takes the indexed picture of size in rows, depth bits a pixel, into read, once every
// row is checked: each index must fit in needs' indexbits(). Rows of grey samples are
// refused as grey levels, others as indices. The line that refuses it, or empty.
std::string takeindexed(std::unique_ptr<rowsource> rows, geometry size, unsigned int depth,
                        bool grey, const pixelneeds &needs, picture &read);

#endif
