// nibdump: the frames of a GIF file as rows of colours.
#include "gifrows.h"
#include "nibdump/input/refusals.h"

namespace {

// The most bytes a canvas of colours may take.
constexpr std::uint64_t canvaslimit = std::uint64_t{256} * 1024 * 1024;

} // namespace

std::string gifrows::open(gifcontents &contents)
{
    // Only a file of unknown size is given kept to fill; reopen then reads from that copy, the
    // source having been used up.
    file = std::make_unique<keptbytes>(source, knownsize < 0 ? &kept : nullptr);
    decoder = std::make_unique<gifdecoder>(*file);
    contents = gifcontents();
    std::string why = decoder->open(contents.screen);
    if (!why.empty())
        return why;
    screen = contents.screen;
    // Taken in 64 bits, as 65535 by 65535 at 4 bytes is over 17 thousand million. A screen of 8192
    // by 8192 comes to the limit exactly and passes.
    if (std::uint64_t{screen.width} * screen.height * 4 > canvaslimit)
        return "Unsupported bitmap size";
    for (bool found = true; found;) {
        gifimage image;
        why = decoder->nextimage(image, found);
        // The pixels must be passed over before nextimage can find another record.
        if (why.empty() && found)
            why = decoder->skippixels();
        if (!why.empty())
            return why;
        if (found && contents.delays.empty())
            contents.first = image;
        if (found)
            contents.delays.push_back(image.delay);
    }
    if (contents.delays.empty())
        return "Broken GIF file: no image";
    contents.loops = decoder->loops();
    images = contents.delays.size();
    comeas(colourbits, std::uint64_t{screen.width} * colourbytes);
    return reopen();
}

void gifrows::handindices()
{
    // drawimage hands this flag to the canvas when it makes one, so setting it later would leave
    // an existing canvas as it was.
    indices = true;
    comeas(8, screen.width);
}

std::string gifrows::reopen()
{
    if (knownsize >= 0)
        file = std::make_unique<positionedbytes>(source, static_cast<std::uint64_t>(knownsize));
    else
        file = std::make_unique<memorybytes>(kept);
    // The old decoder still refers to the file just replaced; its destructor only closes giflib's
    // state, without reading.
    decoder = std::make_unique<gifdecoder>(*file);
    gifscreen again;
    // Assigning failure also clears an earlier one, so a restart can succeed after a failed
    // reading.
    failure = decoder->open(again);
    if (failure.empty() && (again.width != screen.width || again.height != screen.height))
        failure = readerror; // the file changed under the reading
    canvas.reset();          // made again, all transparent, for the first image
    drawn = 0;
    rowsgiven = 0;
    return failure;
}

bool gifrows::drawimage()
{
    gifimage image;
    bool found = false;
    failure = decoder->nextimage(image, found);
    if (failure.empty() && !found)
        failure = readerror; // fewer images than the first reading found
    if (!failure.empty())
        return false;
    // One canvas serves all the images until reopen, since each is drawn over what the ones before
    // it left.
    if (!canvas)
        canvas = std::make_unique<gifcanvas>(screen.width, screen.height, indices);
    canvas->begin(image);
    // An empty image has no rows to decode, but its data must still be passed over; it counts as a
    // frame all the same.
    if (image.width == 0 || image.height == 0) {
        failure = decoder->skippixels();
    } else {
        line.resize(image.width);
        for (std::uint32_t stored = 0; stored < image.height && failure.empty(); ++stored) {
            failure = decoder->readrow(line.data());
            // Interlaced rows are stored in four passes: for a height of 10, rows 0 and 8, then 4,
            // then 2 and 6, then the odd ones.
            const std::uint32_t y = image.interlaced ? interlacedrow(stored, image.height) : stored;
            canvas->drawrow(y, line.data());
        }
    }
    ++drawn;
    rowsgiven = 0;
    return failure.empty();
}

bool gifrows::nextrow(const unsigned char *&row)
{
    if (!failure.empty() || screen.width == 0 || screen.height == 0)
        return false;
    // With 2 images on a screen 3 rows high, calls 1 to 3 give the first frame, call 4 draws the
    // second, and call 7 returns false.
    if (drawn == 0 || rowsgiven == screen.height) {
        if (drawn == images)
            return false;
        // Disposal waits until the next image is wanted, so that the frame's last row, handed out
        // as a pointer, isn't changed before then.
        if (drawn > 0)
            canvas->dispose();
        if (!drawimage())
            return false;
    }
    row = canvas->row(rowsgiven++);
    return true;
}

bool gifrows::restart()
{
    return reopen().empty();
}
