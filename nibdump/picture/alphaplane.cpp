// nibdump: the alpha levels of a picture's pixels, gathered a row at a time.
#include "alphaplane.h"

// Appends a row of alpha levels to packed, copied as they are at 8 bits, else reduced and packed
// several to a byte.
void alphaplane::addrow(const unsigned char *alphas, std::size_t stride)
{
    const auto rowbytes = static_cast<std::size_t>((width * bits + 7) / 8);
    const std::size_t start = packed.size();
    // The added bytes are 0, so levels can be ORed in and a row's spare bits stay 0.
    packed.resize(start + rowbytes);
    unsigned char *row = packed.data() + start;
    if (bits == 8) {
        for (std::size_t x = 0; x < rowbytes; ++x)
            row[x] = alphas[x * stride];
        return;
    }
    const unsigned int perbyte = 8 / bits;
    for (std::uint64_t x = 0; x < width; ++x) {
        const unsigned int level = alphalevel(alphas[x * stride], bits);
        // At 2 bits, a byte's four pixels shift by 6, 4, 2 and 0.
        const auto shift = static_cast<unsigned int>(8 - bits * (x % perbyte + 1));
        row[x / perbyte] = static_cast<unsigned char>(row[x / perbyte] | level << shift);
    }
}
