// nibdump: a picture drawn in the terminal as the bytes of its text will show it.
#ifndef NIBDUMP_PREVIEW_PREVIEW_H
#define NIBDUMP_PREVIEW_PREVIEW_H

#include "nibdump/picture/picture.h"
#include "nibdump/picture/pixelform.h"

#include <cstdint>
#include <string>
#include <vector>

// How a preview draws: two pixels a character cell in 24-bit colours, or a character
// a pixel without escapes; or an animation played in place, in colours.
enum class previewstyle { none, colour, text, play };

// The line above a picture's preview: its name, size and form
// ("logo: 128 x 64, 1 bit, pages").
// A frame's heading names it after the picture's name: "walk: frame 3 of 8, 16 x 16, ...".
std::string previewheading(const std::string &name, geometry size, const pixelform &form,
                           std::uint64_t frame = 0, std::uint64_t count = 0);

// The arrays read back from a text (textreadback) that show frame frame of count, each
// of entries entries in its array, as previewlines takes those of one picture: the
// frame's entries (in an array of frames, or one after the other after the size's two
// bytes where the form puts the size first), the palette's array, the frame's alpha
// levels. A picture not framed is frame 0 of 1, its size's bytes left out.
std::vector<std::vector<std::uint32_t>>
framearrays(const std::vector<std::vector<std::uint32_t>> &arrays, std::uint64_t frame,
            std::uint64_t count, std::uint64_t entries, bool framed, const pixelform &form);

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
