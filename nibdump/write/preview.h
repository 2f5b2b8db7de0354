// nibdump: a picture drawn in the terminal as the bytes of its text will show it.
#ifndef NIBDUMP_WRITE_PREVIEW_H
#define NIBDUMP_WRITE_PREVIEW_H

#include "nibdump/rowsource.h"
#include "pixelform.h"

#include <cstdint>
#include <string>
#include <vector>

// How a preview draws: two pixels a character cell in 24-bit colours, or a character
// a pixel without escapes.
enum class previewstyle { none, colour, text };

// The line above a picture's preview: its name, size and form
// ("logo: 128 x 64, 1 bit, pages").
std::string previewheading(const std::string &name, geometry size, const pixelform &form);

// The lines that draw a picture of size written in form, read back from the arrays of
// its text (textreadback): in colour, each cell "▀" with the upper pixel's colour in
// front (ESC[38;2;R;G;Bm) and the lower one's behind (ESC[48;2;R;G;Bm), escapes only
// where the colour changes, ESC[0m at each line's end; an odd last row over the
// terminal's own background. A value's colour is its palette entry's where the form
// writes a palette, else a grey from black (0) to white (2^bits - 1). As text: for
// 1-bit values ' ' and '#', for more the ramp " .:-=+*#%@" scaled to the values.
std::vector<std::string> previewlines(geometry size, const pixelform &form,
                                      const std::vector<std::vector<std::uint32_t>> &arrays,
                                      previewstyle style);

#endif
