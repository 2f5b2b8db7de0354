// nibdump: what the form of pixels asks of the reading.
#include "pixelform.h"
#include "colourformats.h"

bool pixelform::wordcolours() const
{
    return colourpixels() && colourformatof(pixelcolours).entrybits == 16;
}

pixelneeds pixelform::needs() const
{
    pixelneeds needs;
    needs.bits = bits;
    needs.grey = grey;
    needs.colours = colours();
    needs.dither = dither;
    needs.colourrows = colourrows();
    const colourformat &format = colourformatof(pixelcolours);
    if (colourpixels())
        for (int channel = 0; channel < 3; ++channel)
            needs.channelbits[channel] = format.channelbits[channel];
    needs.alphaplane = alphaplane() ? alpha : 0;
    needs.alphamap = alphamap;
    if (alphamap)
        needs.bits = alpha;
    needs.background = background;
    needs.frames = frames;
    needs.writesalpha = alpha > 0 || (colourpixels() && format.alphaentry >= 0);
    return needs;
}
