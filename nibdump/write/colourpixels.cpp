// nibdump: rows of colours as the bytes of a colour format.
#include "colourpixels.h"

colourencoder::colourencoder(const pixelform &form)
    : format(colourformatof(form.pixelcolours)), colourbytes(format.bytes()),
      swapbytes(form.swapbytes), alphaeach(form.alpha > 0 && form.alphaat == alphaplace::each)
{
}

void colourencoder::encode(const unsigned char *row, std::uint64_t width, unsigned char *to) const
{
    for (std::uint64_t x = 0; x < width; ++x, row += 4) {
        const colour shade{row[0], row[1], row[2]};
        std::uint32_t entries[4] = {};
        format.encode(shade, row[3], entries);
        if (format.entrybits == 16) {
            const auto low = static_cast<unsigned char>(entries[0]);
            const auto high = static_cast<unsigned char>(entries[0] >> 8);
            *to++ = swapbytes ? high : low;
            *to++ = swapbytes ? low : high;
        } else {
            for (unsigned int i = 0; i < format.entries; ++i)
                *to++ = static_cast<unsigned char>(entries[i]);
        }
        if (alphaeach)
            *to++ = row[3];
    }
}
