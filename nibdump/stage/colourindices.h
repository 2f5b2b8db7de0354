// nibdump: colours turned into indices: each pixel's index in the palette of the
// picture's colours in the order they first appear (made before the text, or as it is
// written), or its lightness, as the form asks.
#ifndef NIBDUMP_STAGE_COLOURINDICES_H
#define NIBDUMP_STAGE_COLOURINDICES_H

#include "firstpalette.h"
#include "nibdump/picture/picture.h"
#include "nibdump/picture/pixelform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The rows of colours of rows, width pixels each, as held rows of heldbits bits, a row
// a piece: each pixel's index in palette, found by lookup.
class indicesfromcolours : public rowsource {
  public:
    indicesfromcolours(std::unique_ptr<rowsource> rows, std::uint64_t width, unsigned int heldbits,
                       const colourlookup &lookup);
    std::size_t next(const unsigned char *&bytes) override;
    // True if a row failed, or held a colour that the palette made before did not.
    bool failed() const override { return !rows->refusal().empty() || changed; }

  private:
    std::unique_ptr<rowsource> rows;
    const std::uint64_t width;
    const colourlookup lookup;
    std::vector<unsigned char> indices; // a row's, a byte each
    std::vector<unsigned char> held;
    bool changed = false;
};

// The rows of colours of rows, all opaque, width pixels each, as held rows of heldbits
// bits, a row a piece: each pixel's index in the palette of its colours in the order
// they first appear, made as the rows come into colours, which the text's palette
// reads after the pixels. A colour past the 2^valuebits entries refuses the picture,
// as the palette made before the text refuses it (morecolours).
class growingpalette : public rowsource {
  public:
    growingpalette(std::unique_ptr<rowsource> rows, std::uint64_t width, unsigned int heldbits,
                   unsigned int valuebits, colourtable &colours);
    std::size_t next(const unsigned char *&bytes) override;
    bool failed() const override { return !refused().empty(); }
    std::string refusal() const override { return refused(); }

  private:
    std::string refused() const { return stray.empty() ? rows->refusal() : stray; }

    std::unique_ptr<rowsource> rows;
    const std::uint64_t width;
    const unsigned int valuebits;
    colourtable &colours;
    colourlookup lookup;
    std::vector<unsigned char> indices; // a row's, a byte each
    std::vector<unsigned char> held;
    std::uint64_t y = 0;
    std::string stray; // the refusal of the first colour without room
};

// The rows of colours of rows, width pixels each, as rows of 8 bits a pixel, a row a
// piece: each pixel's lightness, 0 for a transparent one.
class lightnessrows : public rowsource {
  public:
    lightnessrows(std::unique_ptr<rowsource> rows, std::uint64_t width);
    std::size_t next(const unsigned char *&bytes) override;
    bool failed() const override { return !rows->refusal().empty(); }
    std::string refusal() const override { return rows->refusal(); }

  private:
    std::unique_ptr<rowsource> rows;
    const std::uint64_t width;
    std::vector<unsigned char> held;
};

// Takes the picture of size whose rows of colours are rows into read, for pixels as
// needs asks, reading every row once before: under grey, rows of each pixel's
// lightness, with the grey ramp of 8 bits as their colours; else rows of indices into
// the palette that its colours make (firstpalette), refused where that needs more
// than 2^bits entries. Where needs lets rows be read once, grey levels are taken as
// the rows come, and so is the palette of an opaque picture (growingpalette), whose
// colours then fill read's as the text is written. The line that refuses it, or
// empty.
std::string taketruecolour(std::unique_ptr<rowsource> rows, geometry size, const pixelneeds &needs,
                           picture &read);

#endif
