// nibdump: grey levels with error diffusion (Floyd-Steinberg), so that few levels keep
// a picture's tones.
#ifndef NIBDUMP_STAGE_DITHER_H
#define NIBDUMP_STAGE_DITHER_H

#include "nibdump/rowsource.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The rows of rows, pictures of size in held indices into colours, dithered into grey
// levels of bits bits: each pixel's lightness plus the error diffused to it is cut to
// the nearest level, and the difference goes on, left to right on every row, 7/16 to
// the pixel on the right, 3/16 below left, 5/16 below and the rest below right (each
// share of an integer difference rounded towards 0). Handed on a row a piece, 8 bits a
// pixel, as each level's lightness, level q of 2^bits - 1 being q 255 / (2^bits - 1),
// which the grey ramp of 8 bits turns back into level q.
class ditheredrows : public rowsource {
  public:
    ditheredrows(std::unique_ptr<rowsource> rows, geometry size, const colourtable &colours,
                 unsigned int bits);
    std::size_t next(const unsigned char *&bytes) override;
    bool failed() const override { return rows->failed(); }

  private:
    // Gathers the next held row whole into gathered; false at the end.
    bool gather();

    std::unique_ptr<rowsource> rows;
    const heldform form;
    std::uint64_t rowsleft;
    const int top; // the highest level
    std::array<int, 256> shade{};
    const unsigned char *piece = nullptr;
    std::size_t pieceleft = 0; // bytes of the piece not yet gathered
    std::vector<unsigned char> gathered;
    std::vector<unsigned char> levels;
    std::vector<int> errors; // diffused to this row, a column from 1 on, 0 and the end spare
    std::vector<int> below;  // to the next
};

#endif
