// nibdump: the rows of a JPEG file as colours, decoded by libjpeg one at a time as
// they are asked for, as colours, and decoded again from the file's start at each
// restart.
#ifndef NIBDUMP_JPEG_JPEGROWS_H
#define NIBDUMP_JPEG_JPEGROWS_H

#include "nibdump/input/bytesource.h"
#include "nibdump/input/filebytes.h"
#include "nibdump/picture/framing.h"
#include "nibdump/picture/picture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct jpegdecoder; // libjpeg's state, its error handler and the bytes it is given

// The rows of the JPEG file that source reads from its start, as colours, 4 bytes a
// pixel, opaque: grey and colour files alike, with the library's default decoding
// (its accurate integer transform, smooth upsampling). A file of knownsize bytes is
// read again with positioned reads; one that can't tell its size (-1) is kept in
// memory as the first reading takes it.
class jpegrows : public wholerows {
  public:
    jpegrows(bytesource &source, std::int64_t knownsize);
    ~jpegrows() override;

    // Reads the header and starts decoding: the picture's size into size; the line
    // that refuses the file, or empty.
    std::string open(geometry &size);
    // How the photo is turned to stand as viewers show it, once open (exiforientation).
    turning orientation() const;

    bool nextrow(const unsigned char *&row) override;
    bool restart() override;
    std::string refusal() const override { return failure; }

  private:
    bytesource &source;
    const std::int64_t knownsize;
    std::vector<unsigned char> kept; // a file that can't tell its size, as first read
    std::unique_ptr<filebytes> file;
    std::unique_ptr<jpegdecoder> decoder;
    std::vector<unsigned char> decoded; // the last row
    std::uint32_t rowsleft = 0;
    std::string failure;
};

#endif
