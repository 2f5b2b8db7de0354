// nibdump: a picture's preview on standard output, from its text read back: each frame
// drawn under its heading, or an animation played in place.
#ifndef NIBDUMP_PREVIEW_SHOWING_H
#define NIBDUMP_PREVIEW_SHOWING_H

#include "nibdump/picture/picture.h"
#include "nibdump/picture/pixelform.h"
#include "preview.h"

#include <cstdint>
#include <string>
#include <vector>

// The lines of each frame of read's preview, named name, read back from the arrays of
// its text written in form: its heading ("walk: frame 3 of 8, 16 x 16, ..."), then its
// pixels drawn as style asks (colours where it plays).
std::vector<std::vector<std::string>>
framepreviews(const picture &read, const std::string &name, const pixelform &form,
              const std::vector<std::vector<std::uint32_t>> &arrays, previewstyle style);

// Prints frames, one after the other, a whole line at a time (printwholeline); false,
// errno set, if a write failed.
bool drawframes(const std::vector<std::vector<std::string>> &frames);

// The time frame frame of an animation whose delays are delays is shown before the
// next, in milliseconds: its delay, or 100 where none is stated (none, or 0).
unsigned int showntime(const std::vector<unsigned int> &delays, std::size_t frame);

// The text that plays frames in place: the cursor hidden, each frame after the first
// drawn over the one before (the cursor moved up its lines at its first line), the
// cursor shown again after the last. wait is called after each frame but the last with
// its time shown (showntime), and print with each line, which it prints whole; false
// from either ends the playing. An interrupt while it plays shows the cursor too
// (restoreonsignal). False, errno set, if a line's write failed.
template <typename waiter, typename printer>
bool playframes(const std::vector<std::vector<std::string>> &frames,
                const std::vector<unsigned int> &delays, waiter wait, printer print);

// Plays frames on standard output, waiting each frame's time.
bool playframes(const std::vector<std::vector<std::string>> &frames,
                const std::vector<unsigned int> &delays);

// The escapes that hide the cursor, show it, and move it up count lines.
inline const char *const hidecursor = "\x1b[?25l";
inline const char *const showcursor = "\x1b[?25h";
inline std::string cursorup(std::size_t count)
{
    return "\x1b[" + std::to_string(count) + "A";
}

template <typename waiter, typename printer>
bool playframes(const std::vector<std::vector<std::string>> &frames,
                const std::vector<unsigned int> &delays, waiter wait, printer print)
{
    for (std::size_t frame = 0; frame < frames.size(); ++frame) {
        const std::vector<std::string> &lines = frames[frame];
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string line = lines[i];
            if (i == 0)
                line = (frame == 0 ? std::string(hidecursor)
                                   : cursorup(frames[frame - 1].size()) + "\r") +
                       line;
            if (frame + 1 == frames.size() && i + 1 == lines.size())
                line += showcursor;
            if (!print(line))
                return false;
        }
        if (frame + 1 < frames.size() && !wait(showntime(delays, frame)))
            return false;
    }
    return true;
}

#endif
