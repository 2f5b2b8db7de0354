// nibdump: rows of colours handed on as held rows: each pixel's index in the picture's
// own palette, or its lightness.
#ifndef NIBDUMP_STAGE_COLOURROWS_H
#define NIBDUMP_STAGE_COLOURROWS_H

#include "firstpalette.h"
#include "nibdump/picture/picture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The rows of colours of rows, width pixels each, as held rows of heldbits bits, a row
// a piece: each pixel's index in palette, found by lookup.
class indexedcolours : public rowsource {
  public:
    indexedcolours(std::unique_ptr<rowsource> rows, std::uint64_t width, unsigned int heldbits,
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

#endif
