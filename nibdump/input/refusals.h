// nibdump: the lines that refuse a picture for what its reading found, whatever the
// file's format.
#ifndef NIBDUMP_INPUT_REFUSALS_H
#define NIBDUMP_INPUT_REFUSALS_H

#include "nibdump/picture/picture.h"

#include <cstdint>
#include <string>

// The line that refuses a picture whose read failed.
inline const char *const readerror = "Error reading bitmap file";

// The line that refuses a picture whose palette index index, at x, y, needs more
// than bits bits.
std::string moreindices(unsigned int bits, unsigned int index, std::int64_t x, std::int64_t y);

// The line that refuses a grey picture whose sample level, at x, y, needs more than
// bits: its samples are indices into the grey ramp, and --grey writes them as grey
// levels.
std::string moregreys(unsigned int bits, unsigned int level, std::int64_t x, std::int64_t y);

// The line that refuses a picture of more colours than 2^bits: the first colour
// without room, as #rrggbb, and where it stands.
std::string morecolours(unsigned int bits, const colour &shade, std::uint64_t x, std::uint64_t y);

#endif
