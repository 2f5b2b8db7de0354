// nibdump: the canvas that a GIF file's images are drawn on, one after the other, as
// browsers and viewers show them.
#ifndef NIBDUMP_GIF_GIFCANVAS_H
#define NIBDUMP_GIF_GIFCANVAS_H

#include "gifdecoder.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

// The row of an interlaced image of height rows that its stored row stored is: the
// rows of every 8th from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
std::uint32_t interlacedrow(std::uint32_t stored, std::uint32_t height);

// A screen of width x height pixels, 4 bytes each (red, green, blue, alpha), all
// transparent at first (the run ends as memory runs out where there is none for it);
// or, for a single image that covers it, its indices as they stand, a byte each.
class gifcanvas {
  public:
    gifcanvas(std::uint32_t width, std::uint32_t height, bool indices = false);

    // Starts drawing the image drawn, keeping the canvas as it is where the image's disposal
    // restores it afterwards.
    void begin(const gifimage &drawn);
    // Draws row y of the image, counted from its top, from its indices: each pixel's
    // colour from the image's table (black past its end), opaque; its transparent
    // index leaves the canvas as it is. What lies off the screen is left out.
    void drawrow(std::uint32_t y, const unsigned char *indices);
    // Once the image has been shown: its rectangle cleared to transparent, or the
    // canvas as it was before it, as its disposal asks.
    void dispose();
    // Row y of the canvas.
    const unsigned char *row(std::uint32_t y) const;

  private:
    // The columns and rows of the screen that the image covers, and pixel x, y.
    std::uint32_t across() const;
    std::uint32_t down() const;
    unsigned char *at(std::uint64_t x, std::uint64_t y) const;

    const std::uint32_t width;
    const std::uint32_t height;
    const unsigned int pixelbytes;
    std::unique_ptr<unsigned char, void (*)(void *)> pixels;
    // What the image's rectangle held before it, where the image restores it.
    std::vector<unsigned char> previous;
    gifimage image;
    std::vector<unsigned char> table; // the image's colours, 4 bytes each, for 256 indices
};

#endif
