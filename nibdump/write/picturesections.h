// nibdump: the sections of a picture's text: its defines, the array of its pixels (a
// frame after another), its palette, its alpha levels, an animation's delays and
// LVGL's descriptors; a still picture is one frame of the list.
#ifndef NIBDUMP_WRITE_PICTURESECTIONS_H
#define NIBDUMP_WRITE_PICTURESECTIONS_H

#include "console/blockwriter.h"
#include "declaration.h"
#include "nibdump/picture/alphaplane.h"
#include "nibdump/picture/colourtable.h"
#include "nibdump/picture/geometry.h"
#include "nibdump/picture/pixelform.h"
#include "nibdump/picture/rowsource.h"
#include "sections.h"

#include <cstdint>
#include <string>
#include <vector>

// A picture's frames as the text writes them: count frames of size each, their rows
// handed on one frame after the other, indices into colours or colours themselves
// (rows' bits() 32); framed where they are written as an array of frames, else one
// still picture. The alpha levels gathered as the rows pass, where there are any; an
// animation's delays (milliseconds) and loop count.
struct framelist {
    geometry size;
    std::uint64_t count = 1;
    bool framed = false;
    rowsource *rows = nullptr;
    const colourtable *colours = nullptr;
    const alphaplane *alpha = nullptr;
    const std::vector<unsigned int> *delays = nullptr;
    int loops = 0;
};

// The entries that the array of a picture of size takes in form: the palette's bytes
// where they come first, the pixels, the alpha levels where they follow the pixels.
std::uint64_t arrayentries(geometry size, const pixelform &form);

// The line that refuses a picture whose frames are of size where the form puts the
// size first and a side is over 255, or empty.
std::string sizefirstrefusal(geometry size, const pixelform &form);

// The sections of the frames' text, declared as declared, in form: the "#define"
// lines (WIDTH, HEIGHT, and FRAMES of frames); the pixels' array, a frame's entries as
// a still picture's array would hold them, under the size first where the form puts
// it there, each frame between "{" and "}," where they are framed; the palette's array;
// the alpha levels' array; the loop count and delays of an animation; a descriptor, or
// one a frame and the array of their addresses; each where there is one.
sectionlist picturesections(const framelist &frames, const declaration &declared,
                            const pixelform &form);

#endif
