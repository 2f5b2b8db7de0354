// nibdump: the palette of a true-colour picture, its colours in the order they first
// appear, and the index of each colour in it.
#ifndef NIBDUMP_STAGE_FIRSTPALETTE_H
#define NIBDUMP_STAGE_FIRSTPALETTE_H

#include "nibdump/picture/picture.h"

#include <array>
#include <cstdint>

// The index of each of at most 256 colours, found by their bytes. A transparent pixel
// is one colour, whatever its other bytes.
class colourlookup {
  public:
    // The key of the colour pixel at pixel (red, green, blue, alpha): never 0.
    static std::uint32_t keyof(const unsigned char *pixel)
    {
        if (pixel[3] < opaquealpha)
            return transparentkey;
        return 1U << 24 | std::uint32_t{pixel[0]} << 16 | std::uint32_t{pixel[1]} << 8 | pixel[2];
    }
    static constexpr std::uint32_t transparentkey = 1U << 25;

    // The index of key, or -1 if it has none.
    int find(std::uint32_t key) const
    {
        for (std::size_t slot = hash(key);; slot = (slot + 1) % slots) {
            if (keys[slot] == key)
                return indices[slot];
            if (keys[slot] == 0)
                return -1;
        }
    }
    // Gives key index; at most 256 keys are added.
    void add(std::uint32_t key, unsigned int index);

  private:
    static constexpr std::size_t slots = 1024;
    static std::size_t hash(std::uint32_t key) { return (key * 2654435761U) >> 22; }

    std::array<std::uint32_t, slots> keys{};
    std::array<unsigned char, slots> indices{};
};

// A picture's palette as its colours make it: entry 0 for transparent pixels (black),
// if there are any, then each colour in the order it first appears, the top row first,
// left to right.
struct firstpalette {
    colourtable colours;
    colourlookup lookup; // the index of each colour of the palette
};

// The first colour, in that order, that a palette of the allowed entries has no room for.
struct straycolour {
    bool found = false;
    colour shade;
    std::uint64_t x = 0, y = 0;
};

// Reads rows of colours, width pixels each, from the top, and makes the palette of at
// most entries colours into made, or notes in stray the first colour past them. False
// if the rows failed.
bool makepalette(rowsource &rows, std::uint64_t width, unsigned int entries, firstpalette &made,
                 straycolour &stray);

#endif
