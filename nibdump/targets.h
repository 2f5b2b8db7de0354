// nibdump: the display libraries and consoles by name, each with the options of the
// form its drawing call reads.
#ifndef NIBDUMP_TARGETS_H
#define NIBDUMP_TARGETS_H

#include <string>
#include <utility>
#include <vector>

// A name for the options that a drawing call needs, and what it serves.
struct target {
    const char *name;           // "xbm"
    const char *options;        // "--bits=1 --row-aligned --lsb-first --grey"
    const char *serves;         // "u8g2 drawXBM, Adafruit GFX drawXBitmap: set where dark, ..."
    bool colourdisplay = false; // serves colour displays
};

// The target of that name, or null.
const target *targetnamed(const std::string &name);

// A target's options, by their long names with their values ("" for those that take
// none), in the order it gives them.
std::vector<std::pair<std::string, std::string>> optionsof(const target &chosen);

// The targets' names as --help lists them: those of monochrome and grey displays, then
// "; for colour displays" and theirs, a run of names that differ in a last digit as
// its first and last ("lvgl-i1 to lvgl-i8").
std::string targetnames();

// The table of targets that --for=list prints, lines of at most 80 columns.
std::string targetlist();

#endif
