// nibdump: a GIF file's records read through giflib: the screen, each image with what
// its graphic control extension says of it, and the image's rows of indices.
#ifndef NIBDUMP_GIF_GIFDECODER_H
#define NIBDUMP_GIF_GIFDECODER_H

#include "nibdump/input/filebytes.h"
#include "nibdump/picture/colourtable.h"

#include <cstdint>
#include <string>

// The logical screen that a GIF file's images are drawn on, and its colour table.
struct gifscreen {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool hastable = false;
    colourtable colours;
};

// What an image does to the screen once it has been shown.
enum class gifdisposal { keep, background, previous };

// An image of a GIF file: its rectangle on the screen, its own colour table or the
// screen's, and, from the graphic control extension before it, its transparent index
// (-1 for none), what it does once shown, and how long it is shown, in milliseconds.
struct gifimage {
    std::uint32_t left = 0;
    std::uint32_t top = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool interlaced = false;
    bool owntable = false;
    colourtable colours;
    int transparent = -1;
    gifdisposal disposal = gifdisposal::keep;
    unsigned int delay = 0;
};

struct GifFileType; // giflib's state

// The records of the GIF file that file reads from its start. Each call gives the line
// that refuses the file, or empty: a file cut short "Incomplete GIF file", a read that
// failed the read error's line, a file that giflib finds broken "Broken GIF file: " and
// giflib's words.
class gifdecoder {
  public:
    explicit gifdecoder(filebytes &file) : file(file) {}
    gifdecoder(const gifdecoder &) = delete;
    gifdecoder &operator=(const gifdecoder &) = delete;
    ~gifdecoder();

    // Reads the header and the screen's description into screen.
    std::string open(gifscreen &screen);
    // Reads the records up to the next image's pixels, that image into image; found
    // false once the file's trailer is reached. A NETSCAPE2.0 application extension on
    // the way gives loops().
    std::string nextimage(gifimage &image, bool &found);
    // Reads the next row of the image's pixels, in the order the file stores them, its
    // width in indices, into indices.
    std::string readrow(unsigned char *indices);
    // Reads the image's pixels through without decoding them.
    std::string skippixels();
    // The times the animation is played again after the first, as the file states
    // them: 0 for ever; -1 where the file doesn't say.
    int loops() const { return loopcount; }

  private:
    // The line that refuses the file where giflib's call failed with error, or with
    // the error it noted.
    std::string refusal(int error) const;
    std::string refusal() const;
    std::string readextension(gifimage &image);

    filebytes &file;
    GifFileType *gif = nullptr;
    std::uint32_t imagewidth = 0;
    int loopcount = -1;
};

#endif
