// nibdump: grey levels with error diffusion (Floyd-Steinberg), so that few levels keep
// a picture's tones.
#ifndef NIBDUMP_STAGE_DITHER_H
#define NIBDUMP_STAGE_DITHER_H

#include "nibdump/picture/picture.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The rows of rows, pictures of size in held indices into colours, dithered into grey
// levels of bits bits: each pixel's lightness plus the error diffused to it is cut to
// the nearest level, and the difference goes on, left to right on every row, 7/16 to
// the pixel on the right, 3/16 below left, 5/16 below and the rest below right (each
// share of an integer difference rounded towards 0). Handed on a row a piece, 8 bits a
// pixel, as each level's lightness, level q of 2^bits - 1 being q 255 / (2^bits - 1),
// which the grey ramp of 8 bits turns back into level q. Each frame of frameheight rows
// (0: the whole picture) starts with no error diffused to it.
class ditheredrows : public rowsource {
  public:
    ditheredrows(std::unique_ptr<rowsource> rows, geometry size, const colourtable &colours,
                 unsigned int bits, std::uint64_t frameheight = 0);
    std::size_t next(const unsigned char *&bytes) override;
    bool failed() const override { return rows->failed(); }

  private:
    std::unique_ptr<rowsource> rows;
    rowgatherer gatherer; // the rows whole
    const heldform form;
    std::uint64_t rowsleft;
    const std::uint64_t frameheight;
    std::uint64_t rowsdone = 0;
    const int top; // the highest level
    std::array<int, 256> shade{};
    std::vector<unsigned char> gathered;
    std::vector<unsigned char> levels;
    std::vector<int> errors; // diffused to this row, a column from 1 on, 0 and the end spare
    std::vector<int> below;  // to the next
};

// Rows of colours, width pixels each, 4 bytes a pixel, dithered channel by channel to
// the bits that channelbits gives red, green and blue, by the rules above: each
// channel's value plus the error diffused to it is cut to the nearest of its 2^bits
// levels, q, which stands in the error for what a display shows of it, q 255 /
// (2^bits - 1) cut to a whole number, and is handed on as a value whose highest bits
// are q. Alpha is handed on as it stands; 8-bit channels are not
// changed.
class ditheredcolours : public wholerows {
  public:
    ditheredcolours(std::unique_ptr<rowsource> rows, std::uint64_t width,
                    const unsigned int (&channelbits)[3], std::uint64_t frameheight = 0);
    bool nextrow(const unsigned char *&row) override;
    bool restart() override;
    std::string refusal() const override { return rows->refusal(); }

  private:
    std::unique_ptr<rowsource> rows;
    const std::uint64_t width;
    const std::uint64_t frameheight;
    std::uint64_t rowsdone = 0;
    int top[3];  // each channel's highest level
    int step[3]; // and the value between two levels
    std::vector<unsigned char> dithered;
    std::vector<int> errors; // diffused to this row, 3 a column from 1 on
    std::vector<int> below;  // to the next
};

#endif
