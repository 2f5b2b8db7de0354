// nibdump: what the form of pixels asks of the reading.
#include "pixelform.h"
#include "colourformats.h"

// Turns the form of the text into what the reading must supply: the depth, the colours and the
// alpha levels.
pixelneeds pixelform::needs() const
{
    pixelneeds needs;
    needs.bits = bits;
    needs.grey = grey;
    needs.colours = colours();
    needs.dither = dither;
    needs.colourrows = colourrows();
    if (colourpixels()) {
        const colourformat &format = colourformatof(pixelcolours);
        for (int channel = 0; channel < 3; ++channel)
            needs.channelbits[channel] = format.channelbits[channel];
    }
    needs.alphaplane = alphaplane() ? alpha : 0;
    needs.alphamap = alphamap;
    // An alpha map is read at the depth of its alpha levels, which replaces the bits set above, so
    // this must come later.
    if (alphamap)
        needs.bits = alpha;
    needs.background = background;
    needs.writesalpha =
        alpha > 0 || (colourpixels() && colourformatof(pixelcolours).alphaentry >= 0);
    return needs;
}
