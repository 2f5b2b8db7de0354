// nibdump: reading a GIF file through giflib: a single image's indices, or its frames'
// colours, each frame the screen once an image is drawn on it.
#ifndef NIBDUMP_GIF_GIFREADER_H
#define NIBDUMP_GIF_GIFREADER_H

#include "nibdump/input/bytesource.h"
#include "nibdump/picture/picture.h"
#include "nibdump/picture/pixelform.h"

#include <cstdint>
#include <string>

// Reads the GIF file that source reads from its start, of knownsize bytes (-1 where
// the file can't tell), into read, for pixels as needs asks. A file of one image that
// covers the screen and one colour table gives its indices as they stand, with that
// table's colours and the transparent index's alpha 0, as a palette bitmap would,
// unless needs asks for colours (or grey levels and palettes, where an index is
// transparent); any other gives colours. A file of several images gives a frame an
// image, framed, with each one's delay and the loop count. The line that refuses it,
// or empty: "Incomplete GIF file", "Broken GIF file: " and giflib's words.
std::string readgif(bytesource &source, std::int64_t knownsize, picture &read,
                    const pixelneeds &needs);

#endif
