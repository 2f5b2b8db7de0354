// nibdump: rows of colours as the bytes of a colour format.
#include "colourpixels.h"

colourencoder::colourencoder(const pixelform &form)
    : format(colourformatof(form.pixelcolours)), colourbytes(format.bytes()),
      swapbytes(form.swapbytes), alphaeach(form.alpha > 0 && form.alphaat == alphaplace::each)
{
}

void colourencoder::encode(const unsigned char *row, std::uint64_t width, unsigned char *to) const
{
    format.encoderow(row, width, to, swapbytes, alphaeach);
}
