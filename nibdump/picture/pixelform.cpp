// nibdump: the form of pixels, and what it asks of the reading.
#include "pixelform.h"
#include "colourformats.h"

bool pixelform::wordcolours() const
{
    return colourpixels() && colourformatof(pixelcolours).entrybits == 16;
}

namespace {

// The form that needs of no form are a view of.
const pixelform &plainform()
{
    static const pixelform plain;
    return plain;
}

} // namespace

pixelneeds::pixelneeds() : pixelneeds(plainform()) {}

const unsigned int (&pixelneeds::channelbits() const)[3]
{
    static const unsigned int whole[3] = {8, 8, 8};
    return form->colourpixels() ? colourformatof(form->pixelcolours).channelbits : whole;
}

bool pixelneeds::writesalpha() const
{
    return form->alpha > 0 ||
           (form->colourpixels() && colourformatof(form->pixelcolours).alphaentry >= 0);
}
