// nibdump: the alpha levels of a picture's pixels, gathered a row at a time as the
// rows are handed on to the text, and written after its pixels.
#ifndef NIBDUMP_PICTURE_ALPHAPLANE_H
#define NIBDUMP_PICTURE_ALPHAPLANE_H

#include <cstddef>
#include <cstdint>
#include <vector>

// The alpha level of an alpha of 0 to 255 in bits bits: (alpha (2^bits - 1) + 127) / 255,
// which for 1 bit is set where alpha is at least 128.
inline unsigned int alphalevel(unsigned int alpha, unsigned int bits)
{
    return (alpha * ((1U << bits) - 1) + 127U) / 255U;
}

// The alpha levels of a picture width pixels wide, bits bits each (1, 2, 4 or 8),
// packed as they are written: the leftmost pixel of a byte in its highest bits, each
// row starting on a byte of its own, the bits after a row's last pixel 0. Held at that
// depth, the whole picture's: width x height x bits / 8 bytes.
class alphaplane {
  public:
    alphaplane(std::uint64_t width, unsigned int bits) : width(width), bits(bits) {}

    // Adds the next row: the alpha of each pixel, stride bytes apart from alphas on.
    void addrow(const unsigned char *alphas, std::size_t stride);
    // Forgets the rows added, for rows handed on again from the top.
    void clear() { packed.clear(); }
    // The bytes of the rows added, top row first.
    const std::vector<unsigned char> &bytes() const { return packed; }

  private:
    const std::uint64_t width;
    const unsigned int bits;
    std::vector<unsigned char> packed;
};

#endif
