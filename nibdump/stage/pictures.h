// nibdump: the picture stage: a picture read from a file of any format it reads, told
// by its signature, and made ready, once, for what the text needs.
#ifndef NIBDUMP_STAGE_PICTURES_H
#define NIBDUMP_STAGE_PICTURES_H

#include "nibdump/input/bytesource.h"
#include "nibdump/picture/picture.h"
#include "nibdump/picture/pixelform.h"

#include <cstdint>
#include <string>

// Reads the picture that source reads from its start, of knownsize bytes (-1 where the
// file can't tell), into read, for pixels as needs asks, by the reader of its format
// (formatof), or refused as of none (notapicture). Then, once, as needs asks: indices
// as they stand; colours made indices of the palette of their first appearance, or
// grey levels (taketruecolour); under dither, grey levels dithered. The picture's rows
// are then indices, its colourrows none. The line that refuses it, or empty.
std::string readpicture(bytesource &source, std::int64_t knownsize, picture &read,
                        const pixelneeds &needs);

// The pictures of the file that source reads from its start, in turn, each read and
// made ready as readpicture does. Every format gives one picture a file today; the
// frames of an animation or the cells of a sheet are more pictures of one file.
class filepictures {
  public:
    filepictures(bytesource &source, std::int64_t knownsize, const pixelneeds &needs)
        : source(source), knownsize(knownsize), needs(needs)
    {
    }
    // Reads the next picture into read, and the line that refuses it into refusal
    // (empty if none does); false once the file has given all its pictures.
    bool next(picture &read, std::string &refusal);

  private:
    bytesource &source;
    const std::int64_t knownsize;
    const pixelneeds needs;
    bool given = false;
};

#endif
