// nibdump: a picture whose checks have passed, as the stage hands it to the text: its
// size, colours and rows, and what an animation or a photo adds to them.
#ifndef NIBDUMP_PICTURE_PICTURE_H
#define NIBDUMP_PICTURE_PICTURE_H

#include "nibdump/picture/alphaplane.h"
#include "nibdump/picture/colourtable.h"
#include "nibdump/picture/framing.h"
#include "nibdump/picture/geometry.h"
#include "nibdump/picture/rowsource.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

// A picture whose checks have passed: its size, and its rows, top row first, whatever
// form the file stores them in, of the kind they name (rowsource.h): palette indices,
// with their colours if they were asked for, or colours, 4 bytes a pixel (red, green,
// blue, alpha), which the picture stage makes ready for the text (stage/pictures.h).
struct picture {
    geometry size;
    colourtable colours;
    // The alpha of each palette index, where the file gives them; empty where every
    // index is opaque.
    std::vector<unsigned char> alphas;
    // The alpha levels gathered as the rows are handed on, where the needs ask for them.
    std::unique_ptr<alphaplane> alpha;
    std::unique_ptr<rowsource> rows;
    bool opaque = false; // the file holds no alpha: every pixel of its colours is opaque
    // The frames whose rows come one frame after the other, each of the same size, and
    // true where the text writes them as frames (cells cut from a sheet).
    std::uint64_t framecount = 1;
    bool framed = false;
    // Of an animation: how long each frame is shown, in milliseconds, as the file
    // states it, and the times it is played, 0 for ever; no delays for a still picture.
    std::vector<unsigned int> delays;
    int loops = 0;
    // How the picture is turned to stand as viewers show it (a photo's EXIF
    // orientation), before it is cut into frames.
    turning orientation;

    // The size of each frame.
    geometry framesize() const
    {
        return {size.width, static_cast<std::uint32_t>(size.height / framecount)};
    }
};

#endif
