// nibdump: a JPEG file decoded by libjpeg, each of its calls guarded so that the
// library's errors, and its warnings of damaged data, become the line that refuses
// the file.
#ifndef NIBDUMP_JPEG_JPEGDECODER_H
#define NIBDUMP_JPEG_JPEGDECODER_H

#include "nibdump/input/filebytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct jpegstate; // libjpeg's structures, kept out of the headers that include this

// A JPEG file decoded, once, from bytes, into colours of 4 bytes a pixel (red, green,
// blue and an opaque alpha).
struct jpegdecoder {
    explicit jpegdecoder(filebytes &bytes);
    jpegdecoder(const jpegdecoder &) = delete;
    jpegdecoder &operator=(const jpegdecoder &) = delete;
    ~jpegdecoder();

    // Reads the header and starts decoding: the picture's width and height; the line
    // that refuses the file, or empty.
    std::string start(std::uint32_t &width, std::uint32_t &height);
    // Decodes the next row into row, 4 bytes a pixel; after the last row, reads the
    // file to its end marker. The line that refuses the file, or empty.
    std::string nextrow(unsigned char *row, bool last);
    // The orientation that the file's EXIF data state (exiforientation), once started:
    // 1 where it has none.
    unsigned int orientation() const;

  private:
    std::unique_ptr<jpegstate> state;
};

#endif
