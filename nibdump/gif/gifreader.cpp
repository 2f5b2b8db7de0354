// nibdump: reading a GIF file through giflib.
#include "gifreader.h"
#include "gifrows.h"
#include "nibdump/input/indexedrows.h"

#include <limits>
#include <memory>
#include <utility>

namespace {

// True where the single image of contents covers the screen and is drawn from the
// file's one colour table.
bool indexedimage(const gifcontents &contents)
{
    const gifimage &image = contents.first;
    // The last test is true where exactly one of the two tables is there; with both, or neither,
    // the image goes the way of colours.
    return contents.delays.size() == 1 && image.left == 0 && image.top == 0 &&
           image.width == contents.screen.width && image.height == contents.screen.height &&
           image.owntable != contents.screen.hastable;
}

} // namespace

std::string readgif(bytesource &source, std::int64_t knownsize, picture &read,
                    const pixelneeds &needs)
{
    read = picture();
    auto rows = std::make_unique<gifrows>(source, knownsize);
    gifcontents contents;
    std::string refusal = rows->open(contents);
    if (!refusal.empty())
        return refusal;
    const gifimage &first = contents.first;
    const geometry size = statedsize(contents.screen.width, contents.screen.height);
    if (indexedimage(contents) && !needs.colourrows() &&
        !(needs.colours() && first.transparent >= 0)) {
        // This has to come before the first row is asked for, as the canvas is made then, for
        // indices or for colours.
        rows->handindices();
        read.colours = first.colours;
        // A transparent index past the table's end has no entry to mark: with 4 colours and index
        // 7, alphas stays as it was.
        if (first.transparent >= 0 &&
            static_cast<std::size_t>(first.transparent) < first.colours.size()) {
            read.alphas.assign(first.colours.size(), 0xFF);
            read.alphas[static_cast<std::size_t>(first.transparent)] = 0;
        }
        return takeindexed(std::move(rows), size, 8, false, needs, read);
    }
    const std::uint64_t frames = contents.delays.size();
    // The frames stand one below the other in a single tall picture, whose height must fit a
    // signed 32-bit number: 32768 frames of 65535 rows make 2147450880 and pass, one more frame
    // doesn't. The product is taken in 64 bits so that it can't wrap before the test.
    if (std::uint64_t(size.height) * frames >
        std::uint64_t{std::numeric_limits<std::int32_t>::max()})
        return "Unsupported bitmap size";
    read.size = size;
    read.size.height = static_cast<std::uint32_t>(std::uint64_t{size.height} * frames);
    read.opaque = indexedimage(contents) && first.transparent < 0;
    read.rows = std::move(rows);
    if (frames > 1) {
        read.framecount = frames;
        read.framed = true;
        read.delays = std::move(contents.delays);
        // A file that states no count gives 1; a stated one, 0 included, is passed on unchanged.
        read.loops = contents.loops < 0 ? 1 : contents.loops;
    }
    return "";
}
