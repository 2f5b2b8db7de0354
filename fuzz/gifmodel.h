// Fuzzing nibdump: the model of a GIF file's frames. giflib reads the whole file into
// memory (its own DGifSlurp); the model draws each image on a canvas itself, as
// browsers show them, to be compared with the frames that nibdump hands on.
#ifndef FUZZ_GIFMODEL_H
#define FUZZ_GIFMODEL_H

#include <cstdint>
#include <string>
#include <vector>

// The frames of a GIF file, one under the other, 4 bytes a pixel (red, green, blue,
// alpha): the canvas, transparent at first, after each image is drawn. Its rectangle
// clipped to the screen, its transparent index left out, each other index its colour
// from its own table or the screen's (black past its end), opaque; once shown, its
// rectangle cleared to transparent (disposal 2) or the canvas as it was before it
// (disposal 3), as the last graphic control extension before it says.
struct gifframes {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint64_t count = 0;
    std::vector<unsigned char> pixels;
};

// The frames of bytes as giflib reads them; false where giflib can't read the whole
// file, or the frames would take more than mostpixels pixels.
bool modelgif(const std::string &bytes, std::uint64_t mostpixels, gifframes &frames);

#endif
