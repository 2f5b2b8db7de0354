// nibdump: the rows of a PNG file, decoded one at a time as they are asked for.
#include "pngrows.h"
#include "pngchunks.h"

namespace {

// An interlaced picture is held decoded: at most this many bytes of it.
const std::uint64_t mostheld = std::uint64_t{1} << 28;

} // namespace

// Each layer refers to the one before it, so kept, file, bytes and decoder must stay declared in
// this order.
pngrows::pngrows(bytesource &source, std::int64_t knownsize)
    : source(source), knownsize(knownsize), file(std::make_unique<sequentialbytes>(source)),
      bytes(std::make_unique<pngchunks>(*file, false, knownsize < 0 ? &kept : nullptr)),
      decoder(std::make_unique<pngdecoder>(*bytes))
{
}

std::string pngrows::open(pngheader &read, colourtable &palette)
{
    std::string why = decoder->readheader(header);
    if (why.empty() && header.colourtype == 3)
        why = decoder->readpalette(palette);
    if (why.empty())
        header.transparent = decoder->transparency(header, indexalphas);
    read = header;
    return why;
}

std::string pngrows::begin(bool colourrows)
{
    colours = colourrows;
    row = 0;
    std::string why = decoder->start(colours);
    if (!why.empty())
        return why;
    rowbytes = decoder->rowbytes();
    comeas(colours ? colourbits : header.depth, rowbytes);
    // One row's buffer is enough here, and a restart uses the same one again.
    if (!header.interlaced || !firstreading) {
        if (!image)
            image.reset(static_cast<unsigned char *>(std::malloc(rowbytes == 0 ? 1 : rowbytes)));
        return image ? "" : "Unsupported bitmap size";
    }
    // At 4 bytes a pixel, 8192 by 8192 makes exactly 268435456 bytes and passes; one row more is
    // refused.
    const std::uint64_t size = std::uint64_t{rowbytes} * header.height;
    if (size > mostheld)
        return "Unsupported bitmap size";
    image.reset(static_cast<unsigned char *>(std::calloc(size == 0 ? 1 : size, 1)));
    if (!image)
        return "Unsupported bitmap size";
    why = decoder->decodeall(image.get(), rowbytes);
    // The chunks after the pixels are checked here, as nextrow only steps through the held
    // picture.
    return why.empty() ? decoder->finish() : why;
}

// Without interlacing, at points into the one row buffer, which the next call overwrites.
bool pngrows::nextrow(const unsigned char *&at)
{
    if (!failure.empty() || row == header.height)
        return false;
    if (header.interlaced) { // held whole, a row after another
        const std::size_t held = std::size_t{row} * rowbytes;
        ++row;
        at = image.get() + held;
        return true;
    }
    bool last = false;
    failure = decoder->nextrow(image.get(), rowbytes, last);
    // A fault after the pixels withholds the last row too, as the failure is looked at before it
    // is handed on.
    if (failure.empty() && ++row == header.height && firstreading)
        failure = decoder->finish(); // the chunks after the pixels are checked once
    if (!failure.empty())
        return false;
    at = image.get();
    return true;
}

// An interlaced picture only goes back to row 0. Any other is decoded anew from the signature on,
// with the colours setting that begin was last given.
bool pngrows::restart()
{
    row = 0;
    firstreading = false;
    if (header.interlaced)
        return true;
    if (knownsize >= 0)
        file = std::make_unique<positionedbytes>(source, static_cast<std::uint64_t>(knownsize));
    else
        file = std::make_unique<memorybytes>(kept);
    // Without a kept vector to fill, this reading adds nothing to the bytes it may be reading
    // from.
    bytes = std::make_unique<pngchunks>(*file, true);
    decoder = std::make_unique<pngdecoder>(*bytes, true);
    pngheader again;
    colourtable palette;
    failure = open(again, palette);
    if (failure.empty())
        failure = begin(colours);
    return failure.empty();
}
