// nibdump: the display libraries and consoles by name, each with the options of the
// form its drawing call reads.
#ifndef NIBDUMP_TARGETS_H
#define NIBDUMP_TARGETS_H

#include <string>
#include <utility>
#include <vector>

// A name for the options that a drawing call needs, and what it serves.
struct target {
    const char *name;    // "xbm"
    const char *options; // "--bits=1 --row-aligned --lsb-first --grey"
    const char *serves;  // "u8g2 drawXBM, Adafruit GFX drawXBitmap: set where dark, ..."
};

// The target of that name, or null.
const target *targetnamed(const std::string &name);

// A target's options, by their long names with their values ("" for those that take
// none), in the order it gives them.
std::vector<std::pair<std::string, std::string>> optionsof(const target &chosen);

// The table of targets that --for=list prints, lines of at most 80 columns.
std::string targetlist();

#endif
