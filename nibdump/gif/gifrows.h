// nibdump: the frames of a GIF file as rows of colours: each image decoded by giflib
// as it is asked for and drawn on the canvas, whose rows are then the frame's; decoded
// again from the file's start at each restart.
#ifndef NIBDUMP_GIF_GIFROWS_H
#define NIBDUMP_GIF_GIFROWS_H

#include "gifcanvas.h"
#include "gifdecoder.h"
#include "nibdump/input/bytesource.h"
#include "nibdump/input/filebytes.h"
#include "nibdump/picture/rowsource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What a GIF file holds, read through once without its pixels: its screen, its first
// image, each image's delay (milliseconds), and the loop count (gifdecoder::loops).
struct gifcontents {
    gifscreen screen;
    gifimage first;
    std::vector<unsigned int> delays;
    int loops = -1;
};

// The frames of the GIF file that source reads from its start, one after the other,
// each the screen's rows once an image is drawn: 4 bytes a pixel, or the single image's
// indices. A file of knownsize bytes is read again with positioned reads; one that
// can't tell its size (-1) is kept in memory as the first reading takes it.
class gifrows : public wholerows {
  public:
    gifrows(bytesource &source, std::int64_t knownsize) : source(source), knownsize(knownsize) {}

    // Reads the whole file once, decoding no pixels, into contents, then starts again
    // at its first image; the line that refuses it, or empty. A screen over 256 MiB of
    // colours is refused as "Unsupported bitmap size", one with no image as "Broken GIF
    // file: no image".
    std::string open(gifcontents &contents);
    // Hands the single image's indices on, a byte each, rather than colours; before the
    // first row.
    void handindices();

    bool nextrow(const unsigned char *&row) override;
    bool restart() override;
    std::string refusal() const override { return failure; }

  private:
    std::string reopen();
    bool drawimage();

    bytesource &source;
    const std::int64_t knownsize;
    std::vector<unsigned char> kept; // a file that can't tell its size, as first read
    std::unique_ptr<filebytes> file;
    std::unique_ptr<gifdecoder> decoder;
    std::unique_ptr<gifcanvas> canvas;
    gifscreen screen;
    std::uint64_t images = 0;        // in the file
    std::uint64_t drawn = 0;         // images drawn so far
    std::uint32_t rowsgiven = 0;     // of the canvas, since the last image was drawn
    std::vector<unsigned char> line; // an image's row of indices
    bool indices = false;
    std::string failure;
};

#endif
