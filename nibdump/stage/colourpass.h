// nibdump: a picture made ready for a text that writes colours, or alpha levels, as
// they are: its rows of colours checked, and its indices turned into their colours.
#ifndef NIBDUMP_STAGE_COLOURPASS_H
#define NIBDUMP_STAGE_COLOURPASS_H

#include "nibdump/picture/picture.h"
#include "nibdump/picture/pixelform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Held rows of palette indices handed on as rows of colours, 4 bytes a pixel: each
// index's colour in colours (black past its end) and its alpha in alphas (opaque past
// its end). They can't start again.
class coloursfromindices : public wholerows {
  public:
    coloursfromindices(std::unique_ptr<rowsource> rows, std::uint64_t width,
                       const colourtable &colours, const std::vector<unsigned char> &alphas);
    bool nextrow(const unsigned char *&colours) override;
    bool restart() override { return false; }
    std::string refusal() const override { return failure; }

  private:
    std::unique_ptr<rowsource> rows;
    rowgatherer gatherer;
    const heldform form;
    std::vector<unsigned char> table;    // each index's 4 bytes
    std::vector<unsigned char> gathered; // the held row
    std::vector<unsigned char> row;      // its colours
    std::string failure;
};

// The colour that a pixel of colour shade and alpha alpha is written as: blended over
// background, (C A + B (255 - A) + 127) / 255 a channel, where no alpha is written
// (writesalpha false); where it is, as it stands, but the background's colour where
// alpha is 0, so that what lies under invisible pixels never reaches the text.
colour writtencolour(const colour &shade, unsigned int alpha, const colour &background,
                     bool writesalpha);

// Rows of colours handed on as writtencolour writes them, their alpha as it stands.
class blendedcolours : public wholerows {
  public:
    blendedcolours(std::unique_ptr<rowsource> rows, std::uint64_t width, const colour &background,
                   bool writesalpha);
    bool nextrow(const unsigned char *&row) override;
    bool restart() override { return rows->restart(); }
    std::string refusal() const override { return rows->refusal(); }

  private:
    std::unique_ptr<rowsource> rows;
    const std::uint64_t width;
    const colour background;
    const bool writesalpha;
    std::vector<unsigned char> blended;
};

// Makes read, whose rows are read from its file, ready for a text of colours, or of
// alpha levels, as needs asks: indices handed on as their colours (coloursfromindices); rows
// of colours read once to check them, then from the top again, unless needs lets the
// text be thrown away; their alpha gathered in an alpha plane (read.alpha), or made
// the picture (alphalevelrows); blended (blendedcolours); under dither, colours dithered to the
// bits the text keeps of each channel. The line that refuses it, or empty.
std::string takecolours(picture &read, const pixelneeds &needs);

#endif
