// nibdump: a picture's preview on standard output, drawn or played.
#include "showing.h"
#include "console/files.h"
#include "nibdump/write/picturesections.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

// Builds the lines of each frame's preview from a picture's text read back, and prints them once
// or plays them in place. framepreviews finishes the lines of all frames before anything is
// printed, and its result is what drawframes and playframes take. Both send each line through
// printwholeline and stop at the first that fails.
std::vector<std::vector<std::string>>
framepreviews(const picture &read, const std::string &name, const pixelform &form,
              const std::vector<std::vector<std::uint32_t>> &arrays, previewstyle style)
{
    const geometry size = read.framesize();
    // An unframed picture runs the loop once, yet its heading is given a count of 0.
    const std::uint64_t count = read.framed ? read.framecount : 1;
    const std::uint64_t entries = arrayentries(size, form);
    std::vector<std::vector<std::string>> frames;
    for (std::uint64_t frame = 0; frame < count; ++frame) {
        std::vector<std::string> lines = {
            previewheading(name, size, form, frame, read.framed ? count : 0)};
        const std::vector<std::string> drawn =
            previewlines(size, form, framearrays(arrays, frame, count, entries, read.framed, form),
                         style == previewstyle::text ? previewstyle::text : previewstyle::colour);
        lines.insert(lines.end(), drawn.begin(), drawn.end());
        frames.push_back(std::move(lines));
    }
    return frames;
}

bool drawframes(const std::vector<std::vector<std::string>> &frames)
{
    return std::all_of(frames.begin(), frames.end(), [](const std::vector<std::string> &lines) {
        return std::all_of(lines.begin(), lines.end(),
                           [](const std::string &line) { return printwholeline(stdout, line); });
    });
}

unsigned int showntime(const std::vector<unsigned int> &delays, std::size_t frame)
{
    // The bounds test comes first, so a short or empty list isn't read past its end: with {250,
    // 0}, frames 0, 1 and 2 give 250, 100 and 100.
    return frame < delays.size() && delays[frame] > 0 ? delays[frame] : 100;
}

bool playframes(const std::vector<std::vector<std::string>> &frames,
                const std::vector<unsigned int> &delays)
{
    // Set before the first line is printed, since that line hides the cursor.
    restoreonsignal(showcursor);
    const bool played = playframes(
        frames, delays,
        [](unsigned int milliseconds) {
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
            return true;
        },
        [](const std::string &line) { return printwholeline(stdout, line); });
    // Keeping the result in played lets this run after a failed write too.
    restoreonsignal(nullptr);
    return played;
}
