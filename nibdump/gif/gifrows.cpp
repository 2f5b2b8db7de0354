// nibdump: the frames of a GIF file as rows of colours.
#include "gifrows.h"
#include "nibdump/input/refusals.h"

namespace {

// The most bytes a canvas of colours may take.
constexpr std::uint64_t canvaslimit = std::uint64_t{256} * 1024 * 1024;

} // namespace

std::string gifrows::open(gifcontents &contents)
{
    file = std::make_unique<keptbytes>(source, knownsize < 0 ? &kept : nullptr);
    decoder = std::make_unique<gifdecoder>(*file);
    contents = gifcontents();
    std::string refusal = decoder->open(contents.screen);
    if (!refusal.empty())
        return refusal;
    screen = contents.screen;
    if (std::uint64_t{screen.width} * screen.height * 4 > canvaslimit)
        return "Unsupported bitmap size";
    for (bool found = true; found;) {
        gifimage image;
        refusal = decoder->nextimage(image, found);
        if (refusal.empty() && found)
            refusal = decoder->skippixels();
        if (!refusal.empty())
            return refusal;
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
    indices = true;
    comeas(8, screen.width);
}

std::string gifrows::reopen()
{
    if (knownsize >= 0)
        file = std::make_unique<positionedbytes>(source, static_cast<std::uint64_t>(knownsize));
    else
        file = std::make_unique<memorybytes>(kept);
    decoder = std::make_unique<gifdecoder>(*file);
    gifscreen again;
    failed = decoder->open(again);
    if (failed.empty() && (again.width != screen.width || again.height != screen.height))
        failed = readerror; // the file changed under the reading
    canvas.reset();         // made again, all transparent, for the first image
    drawn = 0;
    rowsgiven = 0;
    return failed;
}

bool gifrows::drawimage()
{
    gifimage image;
    bool found = false;
    failed = decoder->nextimage(image, found);
    if (failed.empty() && !found)
        failed = readerror; // fewer images than the first reading found
    if (!failed.empty())
        return false;
    if (!canvas)
        canvas = std::make_unique<gifcanvas>(screen.width, screen.height, indices);
    canvas->begin(image);
    if (image.width == 0 || image.height == 0) {
        failed = decoder->skippixels();
    } else {
        line.resize(image.width);
        for (std::uint32_t stored = 0; stored < image.height && failed.empty(); ++stored) {
            failed = decoder->readrow(line.data());
            const std::uint32_t y = image.interlaced ? interlacedrow(stored, image.height) : stored;
            canvas->drawrow(y, line.data());
        }
    }
    ++drawn;
    rowsgiven = 0;
    return failed.empty();
}

bool gifrows::nextrow(const unsigned char *&row)
{
    if (!failed.empty() || screen.width == 0 || screen.height == 0)
        return false;
    if (drawn == 0 || rowsgiven == screen.height) {
        if (drawn == images)
            return false;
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
