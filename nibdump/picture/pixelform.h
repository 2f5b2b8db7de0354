// nibdump: the form that the text gives the pixels: bits a pixel, their order in a
// byte, inverted or not, indices or grey levels; rows run on or each starting on a
// byte, the pages of monochrome displays, or tiles; and the palette written with them.
#ifndef NIBDUMP_PICTURE_PIXELFORM_H
#define NIBDUMP_PICTURE_PIXELFORM_H

#include "nibdump/picture/colourformats.h"
#include "nibdump/picture/colourtable.h"
#include "nibdump/picture/framing.h"

// Where a pixel's alpha level is written: an array of its own after the picture's,
// after the pixels in the picture's own array, or after each pixel's colour.
enum class alphaplace { array, after, each };

// The image descriptor written after a picture's data, of the LVGL version it names.
enum class descriptorkind { none, lvgl8, lvgl9 };

// Tiles of width x height pixels; none where either is 0.
struct tilesize {
    unsigned int width = 0;
    unsigned int height = 0;

    bool any() const { return width > 0 && height > 0; }
};

struct pixelform {
    unsigned int bits = 4;   // a pixel: 1, 2, 4 or 8, 8 / bits to a byte
    bool invert = true;      // each pixel's value v written as 2^bits - 1 - v
    bool rowaligned = false; // each row starts on a byte of its own
    bool pages = false;      // 1 bit: pages of 8 rows, a byte a column, top row lowest
    bool lsbfirst = false;   // the leftmost pixel of a byte in its lowest bits
    tilesize tiles;          // rows cut into tiles, written tile by tile
    bool grey = false;       // a pixel's value is its colour's grey level, not its index
    bool dither = false;     // grey levels with each one's error diffused to the next
    paletteformat palette = paletteformat::none;
    bool palettefirst = false; // the palette's bytes open the picture's own array
    bool indexform = false;    // an option of the indices' form was given
    paletteformat pixelcolours = paletteformat::none; // each pixel its own colour, no palette
    bool swapbytes = false;                           // a 16-bit colour's two bytes swapped
    bool bytes = false;     // 16-bit colours written as their bytes, in memory order
    unsigned int alpha = 0; // bits of each pixel's alpha level written: 0 for none
    alphaplace alphaat = alphaplace::array;
    bool alphamap = false; // the alpha levels are the picture: the form is theirs
    ::colour background;   // what pixels are blended over
    descriptorkind descriptor = descriptorkind::none;
    framing frames;         // cells cut from the picture, each frame turned
    int threshold = -1;     // 1-bit grey: lit where the lightness is at least this; -1: 128
    bool sizefirst = false; // the width and height as bytes first, frames in one array

    // The bits that a palette index must fit in: all of an 8-bit bitmap's for grey
    // levels and colours, which any index has.
    unsigned int indexbits() const { return grey || colourrows() ? 8 : bits; }
    // True where the picture's colours are needed.
    bool colours() const { return grey || palette != paletteformat::none || colourpixels(); }
    // True where each pixel is written as its own colour.
    bool colourpixels() const { return pixelcolours != paletteformat::none; }
    // True where each pixel is its own 16-bit colour (rgb565, bgr555).
    bool wordcolours() const;
    // True where those 16-bit colours are written as numbers, not their bytes.
    bool colournumbers() const { return wordcolours() && !bytes; }
    // True where the pixels come as colours to the text: their own colours, or the
    // alpha levels that are the picture.
    bool colourrows() const { return colourpixels() || alphamap; }
    // True where an alpha plane is gathered to be written after the pixels.
    bool alphaplane() const { return alpha > 0 && !alphamap && alphaat != alphaplace::each; }
    // True where the palette is an array of its own, after the picture's.
    bool palettearray() const { return palette != paletteformat::none && !palettefirst; }
};

// What the text asks of a picture's reading, seen from the reader's side of its pixel
// form (a view of it, which must outlive it), and whether the rows may be read once.
class pixelneeds {
  public:
    // The needs of the plain form: 4-bit indices.
    pixelneeds();
    explicit pixelneeds(const pixelform &form, bool onepass = false)
        : form(&form), onepassrows(onepass)
    {
    }

    // The bits of the values written: 1, 2, 4 or 8 (the alpha levels' where they are
    // the picture).
    unsigned int bits() const { return form->alphamap ? form->alpha : form->bits; }
    // The values are grey levels of the pixels' colours.
    bool grey() const { return form->grey; }
    // The palette's colours are needed.
    bool colours() const { return form->colours(); }
    // Grey levels, or colours, with each one's error diffused.
    bool dither() const { return form->dither; }
    // The pixels are handed on as colours (rows of 32 bits), each with its alpha: for
    // colours written as they are, or for the alpha levels that are the picture.
    bool colourrows() const { return form->colourrows(); }
    // The bits of red, green and blue written.
    const unsigned int (&channelbits() const)[3];
    // What colours are blended over (colourpass.h).
    const colour &background() const { return form->background; }
    // The text writes each colour's alpha: none is blended.
    bool writesalpha() const;
    // The alpha levels of alphaplane() bits are the picture.
    bool alphamap() const { return form->alphamap; }
    // A row that fails may end the text, which is thrown away then: rows need no check
    // before.
    bool onepass() const { return onepassrows; }
    // The bits of each pixel's alpha level gathered as the rows are handed on
    // (alphaplane.h), to be written after the pixels; 0 for none.
    unsigned int alphaplane() const { return form->alphaplane() ? form->alpha : 0; }
    // The cells cut from the picture, and how each is turned.
    const framing &frames() const { return form->frames; }
    // The bits that a palette index must fit in (pixelform::indexbits).
    unsigned int indexbits() const { return form->indexbits(); }

  private:
    const pixelform *form;
    bool onepassrows;
};

#endif
