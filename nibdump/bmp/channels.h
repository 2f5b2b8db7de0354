// nibdump: the channels of a true-colour bitmap's pixels (16, 24 or 32 bits): where
// each colour's bits lie, and a stored row turned into colours.
#ifndef NIBDUMP_BMP_CHANNELS_H
#define NIBDUMP_BMP_CHANNELS_H

#include "header.h"
#include "nibdump/input/bytesource.h"

#include <cstdint>

// The bits of a little-endian stored pixel that hold each channel; an alpha of none
// leaves every pixel opaque.
struct channelmasks {
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
    std::uint32_t alpha = 0;
};

// The masks of a true-colour bitmap whose headers source has just read: bit fields
// where the header has them (compression 3, or 6 with alpha), 12 or 16 bytes from the
// end of a Windows information header on, whether inside it or after; else the
// depth's own: 5 bits a colour for 16 bits, a byte a colour for 24 and 32, no alpha.
// False if the file ends first. The bytes taken in taken.
bool readmasks(bytesource &source, const bitmapheader &header, channelmasks &masks,
               std::uint64_t &taken);

// Turns a stored row of width pixels of bits bits into colours, 4 bytes a pixel (red,
// green, blue, alpha) from colours on, each channel scaled to 8 bits.
class channelreader {
  public:
    channelreader(const channelmasks &masks, unsigned int bits);
    void read(const unsigned char *stored, std::uint64_t width, unsigned char *colours) const;

  private:
    // A channel: its mask's lowest bit, and its greatest value after the shift.
    struct channel {
        std::uint32_t mask = 0;
        unsigned int shift = 0;
        std::uint32_t most = 0;
        unsigned char of(std::uint32_t pixel) const;
    };
    channel red, green, blue, alpha;
    unsigned int bits;
};

#endif
