// nibdump: the alpha of a picture's pixels taken as its rows are handed on: gathered
// into the alpha plane that the text writes after the pixels, or made the picture's
// pixels themselves.
#ifndef NIBDUMP_STAGE_ALPHATAPS_H
#define NIBDUMP_STAGE_ALPHATAPS_H

#include "nibdump/picture/picture.h"

#include <cstdint>
#include <memory>
#include <vector>

// Rows handed on as they are, each pixel's alpha added to plane a row at a time: of
// colours, their own alpha; of held indices, their index's in alphas (opaque past its
// end). Rows handed on again from the top start the plane again.
class alphatap : public rowsource {
  public:
    alphatap(std::unique_ptr<rowsource> rows, std::uint64_t width,
             std::vector<unsigned char> alphas, alphaplane &plane);
    std::size_t next(const unsigned char *&bytes) override;
    bool restart() override;
    bool failed() const override { return rows->failed(); }
    std::string refusal() const override { return rows->refusal(); }

  private:
    // Adds the alphas of count bytes of held indices at piece.
    void addindices(const unsigned char *piece, std::size_t count);

    std::unique_ptr<rowsource> rows;
    const heldform form;
    rowcuts cuts;
    std::vector<unsigned char> alphas; // of each index 0 to 255
    alphaplane &plane;
    std::vector<unsigned char> row; // the alphas of the current row so far
};

// Rows of colours, width pixels each, handed on as held rows of 8 bits a pixel: each
// pixel's alpha level of bits bits, a row a piece.
class alphalevelrows : public rowsource {
  public:
    alphalevelrows(std::unique_ptr<rowsource> rows, std::uint64_t width, unsigned int bits);
    std::size_t next(const unsigned char *&bytes) override;
    bool failed() const override { return !rows->refusal().empty(); }

  private:
    std::unique_ptr<rowsource> rows;
    const std::uint64_t width;
    const unsigned int bits;
    std::vector<unsigned char> held;
};

// Gathers the alpha levels of read's pixels, bits bits each, into its alpha plane
// (read.alpha) as its rows are handed on (alphatap): from its colours, or from its
// indices' alphas.
void tapalpha(picture &read, unsigned int bits);

#endif
