// nibdump: the text of a picture's frames: one array of frames, each frame's bytes an
// array of its own, or one array of all of them after the picture's size.
#ifndef NIBDUMP_WRITE_FRAMEWRITER_H
#define NIBDUMP_WRITE_FRAMEWRITER_H

#include "console/blockwriter.h"
#include "declaration.h"
#include "nibdump/picture/picture.h"
#include "nibdump/picture/pixelform.h"

#include <cstdint>
#include <string>

// The entries that the array of a picture of size takes in form: the palette's bytes
// where they come first, the pixels, the alpha levels where they follow the pixels.
std::uint64_t arrayentries(geometry size, const pixelform &form);

// The line that refuses a picture whose frames are of size where the form puts the
// size first and a side is over 255, or empty.
std::string sizefirstrefusal(geometry size, const pixelform &form);

// The whole text of read's frames, each of read.framesize(), their rows pulled from
// read.rows (indices into read.colours) or read.colourrows one frame after the other:
// "#define" lines of the frame's WIDTH and HEIGHT and of FRAMES, then the array of
// frames, "TYPE NAME[FRAMES][entries] = {", each frame's entries between "{" and "},"
// as a picture's array would hold them; under the form's size first, one array of the
// size's two bytes and each frame right after the one before. Then the palette's array,
// the alpha levels' array of frames, an animation's loop count ("#define LOOPS") and
// delays (NAME_delays[]), and a descriptor a frame with the array of their addresses,
// each where there is one. False, the text left unfinished, if a read
// fails on the way.
bool writeframes(blockwriter &textfile, const picture &read, const declaration &declared,
                 const pixelform &form);

// The whole text of read, declared as declared: its frames (writeframes) where it is
// framed, else its colours (writecolourpicture) or its indices (writepicture). False
// if a read fails on the way.
bool writepicturetext(blockwriter &textfile, const picture &read, const declaration &declared,
                      const pixelform &form);

#endif
