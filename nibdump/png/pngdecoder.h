// nibdump: a PNG file decoded by libspng: its header and palette, its rows one at a
// time, and the line that refuses it.
#ifndef NIBDUMP_PNG_PNGDECODER_H
#define NIBDUMP_PNG_PNGDECODER_H

#include "nibdump/picture/picture.h"
#include "pngbytes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct spng_ctx;

// The header's fields that the reading uses.
struct pngheader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    unsigned int depth = 8;      // bits a sample
    unsigned int colourtype = 0; // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    bool interlaced = false;
    bool transparent = false; // tRNS makes a palette entry, a grey level or a colour transparent

    // True where each pixel is an index, of a palette or of the grey ramp of its depth.
    bool indexed() const { return colourtype == 3 || (colourtype == 0 && depth <= 8); }
};

// A PNG file decoded, once, from bytes.
class pngdecoder {
  public:
    // Decodes the file that bytes give; with checked, a file whose checksums were
    // all checked before, by a first decoder: they are not checked again.
    explicit pngdecoder(filebytes &bytes, bool checked = false);
    pngdecoder(const pngdecoder &) = delete;
    pngdecoder &operator=(const pngdecoder &) = delete;
    ~pngdecoder();

    // Reads the header into header: the line that refuses the file, or empty.
    std::string readheader(pngheader &header);
    // The palette of an indexed file, into colours.
    std::string readpalette(colourtable &colours);
    // True where the tRNS chunk makes a palette entry (alpha under 128), a grey level
    // or a colour transparent, as header's type has it; the alpha of each index of a
    // palette or grey file of up to 8 bits that it gives into alphas (none without
    // tRNS).
    bool transparency(const pngheader &header, std::vector<unsigned char> &alphas);
    // Starts decoding rows: packed samples as stored, or with colourrows colours of 4
    // bytes a pixel.
    std::string start(bool colourrows);
    // Decodes the next row into row, of length bytes; last once it was the last.
    std::string nextrow(unsigned char *row, std::size_t length, bool &last);
    // Decodes the whole picture, interlaced or not, into image, length bytes a row.
    std::string decodeall(unsigned char *image, std::size_t length);
    // Reads the chunks after the pixels, to the end.
    std::string finish();
    // Bytes a decoded row takes.
    std::size_t rowbytes() const;

  private:
    std::string refusal(int code) const;

    spng_ctx *context;
    filebytes &bytes;
    bool colours = false;
    std::uint32_t height = 0;
};

// The widest picture read: its rows are decoded one at a time, but each takes memory.
constexpr std::uint32_t widestpng = std::uint32_t{1} << 22;

#endif
