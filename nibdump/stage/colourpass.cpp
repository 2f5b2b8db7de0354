// nibdump: a picture made ready for a text that writes colours, or alpha levels.
#include "colourpass.h"
#include "alphataps.h"
#include "dither.h"
#include "nibdump/input/refusals.h"

#include <cstring>
#include <utility>

// The gatherer is bound to the member, as the parameter is empty once moved from; rows must
// therefore stay declared before gatherer and form.
coloursfromindices::coloursfromindices(std::unique_ptr<rowsource> rows, std::uint64_t width,
                                       const colourtable &colours,
                                       const std::vector<unsigned char> &alphas)
    : wholerows(colourbits, width), rows(std::move(rows)),
      gatherer(*this->rows), form{width, this->rows->bits()},
      table(std::size_t{256} * colourbytes, 0)
{
    // Filling all 256 entries spares nextrow a bounds check on an 8-bit index; entries past the
    // colours keep their zeros, black.
    for (std::size_t index = 0; index < 256; ++index) {
        unsigned char *entry = table.data() + index * colourbytes;
        if (index < colours.size()) {
            entry[0] = colours[index].red;
            entry[1] = colours[index].green;
            entry[2] = colours[index].blue;
        }
        entry[3] = index < alphas.size() ? alphas[index] : 255;
    }
}

bool coloursfromindices::nextrow(const unsigned char *&colours)
{
    // The gatherer fills a row of 0 bytes without asking for a piece and returns true, so rows of
    // width 0 would never end.
    if (form.width == 0)
        return false;
    gathered.resize(static_cast<std::size_t>(form.rowbytes())); // at the first row
    row.resize(static_cast<std::size_t>(form.width) * colourbytes);
    if (!gatherer.next(gathered)) {
        // An end between rows is the picture's end and leaves failure empty; one inside a row
        // counts as a failed read even where the source reports none.
        if (rows->failed() || gatherer.cut())
            failure = readerror;
        return false;
    }
    for (std::uint64_t x = 0; x < form.width; ++x)
        std::memcpy(row.data() + x * colourbytes,
                    table.data() +
                        std::size_t{heldpixel(gathered.data(), x, form.bits)} * colourbytes,
                    colourbytes);
    colours = row.data();
    return true;
}

colour writtencolour(const colour &shade, unsigned int alpha, const colour &background,
                     bool writesalpha)
{
    if (writesalpha)
        return alpha == 0 ? background : shade;
    // Adding 127 rounds to the nearest: 255 at alpha 128 over 0 gives 32767 / 255 = 128, and 0
    // over 255 gives 32512 / 255 = 127. The alpha must be at most 255, or 255 - alpha wraps.
    const auto blend = [alpha](unsigned int channel, unsigned int under) {
        return static_cast<unsigned char>((channel * alpha + under * (255 - alpha) + 127) / 255);
    };
    return {blend(shade.red, background.red), blend(shade.green, background.green),
            blend(shade.blue, background.blue)};
}

blendedcolours::blendedcolours(std::unique_ptr<rowsource> rows, std::uint64_t width,
                               const colour &background, bool writesalpha)
    : wholerows(colourbits, width), rows(std::move(rows)), width(width), background(background),
      writesalpha(writesalpha)
{
}

bool blendedcolours::nextrow(const unsigned char *&row)
{
    const unsigned char *from = nullptr;
    if (!rows->next(from))
        return false;
    const std::size_t bytes = static_cast<std::size_t>(width) * colourbytes;
    std::size_t opaque = 0; // bytes of the opaque pixels that the row starts with
    // With alphas 255, 255, 128 this stops at 8 of 12 bytes, and blending starts at the third
    // pixel.
    while (opaque < bytes && from[opaque + 3] == 255)
        opaque += colourbytes;
    if (opaque == bytes) { // handed on as it stands
        row = from;
        return true;
    }
    blended.resize(bytes); // at the first row that needs it
    // The source's row is const, so pixels change in a copy, which takes the opaque start too to
    // stay one whole row.
    std::memcpy(blended.data(), from, bytes);
    for (unsigned char *pixel = blended.data() + opaque; pixel < blended.data() + bytes;
         pixel += colourbytes) {
        if (pixel[3] == 255)
            continue;
        const colour shade =
            writtencolour({pixel[0], pixel[1], pixel[2]}, pixel[3], background, writesalpha);
        pixel[0] = shade.red;
        pixel[1] = shade.green;
        pixel[2] = shade.blue;
    }
    row = blended.data();
    return true;
}

namespace {

// Reads every row of rows, then starts them again from the top; the line that refuses
// them, or empty.
std::string checked(rowsource &rows)
{
    const unsigned char *row = nullptr;
    while (rows.next(row)) {
    }
    // next ends alike after the last row and at a refused one, so the refusal is asked for before
    // a restart.
    if (!rows.refusal().empty())
        return rows.refusal();
    return rows.restart() ? "" : readerror;
}

} // namespace

// Each step wraps read.rows and takes ownership of it, so the order of the steps is the order in
// which a row passes through them.
std::string takecolours(picture &read, const pixelneeds &needs)
{
    const auto width = std::uint64_t{read.size.width};
    // a bitmap's palette has no alpha; a palette PNG's transparency comes as colours
    const bool opaque = read.rows->colours() ? read.opaque : read.alphas.empty();
    if (!read.rows->colours()) {
        read.rows = std::make_unique<coloursfromindices>(std::move(read.rows), width, read.colours,
                                                         read.alphas);
    } else if (!needs.onepass() && read.size.width > 0 && read.size.height > 0) {
        if (std::string refusal = checked(*read.rows); !refusal.empty())
            return refusal;
    }
    if (needs.alphaplane() > 0)
        tapalpha(read, needs.alphaplane());
    if (!needs.alphamap() && !opaque) // an opaque pixel is written as it stands
        read.rows = std::make_unique<blendedcolours>(std::move(read.rows), width,
                                                     needs.background(), needs.writesalpha());
    // Dithering follows the blend, so it works on the colours as blended. It is given the height
    // of one frame: 64 rows in 4 frames give 16.
    if (needs.dither())
        read.rows =
            std::make_unique<ditheredcolours>(std::move(read.rows), width, needs.channelbits(),
                                              static_cast<std::uint64_t>(read.framesize().height));
    // This comes last, since it hands on 1 byte a pixel where the tap and the blend read 4.
    if (needs.alphamap())
        read.rows = std::make_unique<alphalevelrows>(std::move(read.rows), width, needs.bits());
    return "";
}
