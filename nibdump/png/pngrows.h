// nibdump: the rows of a PNG file as scanlines, decoded one at a time as they are
// asked for, and decoded again from the file's start at each restart.
#ifndef NIBDUMP_PNG_PNGROWS_H
#define NIBDUMP_PNG_PNGROWS_H

#include "nibdump/input/bytesource.h"
#include "nibdump/picture/rowsource.h"
#include "pngdecoder.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// The rows of the PNG file that source reads, whose signature it has taken. A file of
// knownsize bytes is read again with positioned reads; one that can't tell its size
// (-1) is kept in memory as the first reading takes it. An interlaced picture is
// decoded whole, once, and held.
class pngrows : public wholerows {
  public:
    pngrows(bytesource &source, std::int64_t knownsize);

    // Reads the header into read, and the palette of an indexed file: the line that
    // refuses the file, or empty.
    std::string open(pngheader &read, colourtable &palette);
    // Starts the rows: packed samples as stored, or with colourrows colours of 4 bytes
    // a pixel.
    std::string begin(bool colourrows);

    // The alpha of each index of an indexed file, where its tRNS gives them; empty
    // where it has none.
    std::vector<unsigned char> alphas() const { return indexalphas; }

    bool nextrow(const unsigned char *&at) override;
    bool restart() override;
    std::string refusal() const override { return failure; }

  private:
    struct release {
        void operator()(unsigned char *bytes) const { std::free(bytes); }
    };

    bytesource &source;
    const std::int64_t knownsize;
    std::vector<unsigned char> kept;  // a file that can't tell its size, as first read
    std::unique_ptr<filebytes> file;  // the file's bytes
    std::unique_ptr<filebytes> bytes; // its chunks as the decoder is given them
    std::unique_ptr<pngdecoder> decoder;
    pngheader header;
    bool colours = false;
    bool firstreading = true; // the reading that checks the chunks to the file's end
    std::size_t rowbytes = 0;
    std::unique_ptr<unsigned char, release> image; // a row, or an interlaced picture
    std::uint32_t row = 0;                         // the next
    std::string failure;
    std::vector<unsigned char> indexalphas;
};

#endif
