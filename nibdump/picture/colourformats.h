// nibdump: the colour formats that the text writes colours in, each a pair: how a
// colour becomes its entries (bytes, or one 16-bit number), and how those entries
// become a colour again, as a program that reads them takes them.
#ifndef NIBDUMP_PICTURE_COLOURFORMATS_H
#define NIBDUMP_PICTURE_COLOURFORMATS_H

#include "nibdump/picture/colourtable.h"

#include <cstdint>
#include <string>

// How colours are written (the table below): bytes (red, green, blue; blue, green,
// red, alpha; blue, green, red; 3 bits red, 3 green, 2 blue) or 16-bit numbers (5 bits
// red, 6 green, 5 blue; or 5 bits each of blue, green and red, the red lowest).
enum class paletteformat { none, rgb888, bgra8888, rgb565, bgr555, rgb332, bgr888 };

struct colourformat {
    paletteformat format;
    const char *name;            // as options name it: "rgb565"
    bool palette;                // a palette's entries may take it, not only pixels
    unsigned int entries;        // a colour's entries: 1, 3 or 4 bytes, or 1 number
    unsigned int entrybits;      // 8 for bytes, 16 for numbers
    unsigned int channelbits[3]; // the bits kept of red, green and blue
    // Writes the entries of shade, of alpha alpha (255 opaque), into to, entries of
    // them.
    void (*encode)(const colour &shade, unsigned int alpha, std::uint32_t *to);
    // The colour that entries of the format at from stand for, each channel widened
    // to 8 bits.
    colour (*decode)(const std::uint32_t *from);
    int alphaentry; // the entry that holds the alpha, -1 for a format without
    // Writes the bytes of width pixels of colours (red, green, blue, alpha, 4 bytes a
    // pixel from rgba on) at to, as encode makes each: a 16-bit number low byte first
    // (high first, swapped), a pixel's alpha byte after its colour where alphaeach.
    void (*encoderow)(const unsigned char *rgba, std::uint64_t width, unsigned char *to,
                      bool swapped, bool alphaeach);

    // The bytes a colour takes in memory.
    unsigned int bytes() const { return entries * entrybits / 8; }
};

// The format named name, among those a palette takes where palette; null where none
// is.
const colourformat *colourformatnamed(const std::string &name, bool palette = true);

// The format's pair (rgb888's for none, which has none).
const colourformat &colourformatof(paletteformat format);

// Every format's name, among those a palette takes where palette, as a usage error
// lists them: "rgb888, bgra8888, rgb565 or bgr555".
std::string colourformatnames(bool palette = true);

// Every format that pixels take, as --help lists them: the 16-bit words, then the
// bytes, fewest first: "rgb565, bgr555 (16-bit words), rgb332, ... or bgra8888 (bytes)".
std::string pixelcolournames();

#endif
