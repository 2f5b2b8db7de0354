// nibdump: the rows of a JPEG file, decoded one at a time as they are asked for.
#include "jpegrows.h"
#include "exiforientation.h"
#include "jpegdecoder.h"

// Hands out decoded rows through one reused buffer, and starts over by replacing the supplier of
// bytes and opening again.
jpegrows::jpegrows(bytesource &source, std::int64_t knownsize)
    : source(source), knownsize(knownsize),
      file(std::make_unique<keptbytes>(source, knownsize < 0 ? &kept : nullptr))
{
}

// Defined here, where jpegdecoder is a complete type, as unique_ptr needs to delete it.
jpegrows::~jpegrows() = default;

std::string jpegrows::open(geometry &size)
{
    decoder = std::make_unique<jpegdecoder>(*file);
    std::uint32_t width = 0, height = 0;
    failure = decoder->start(width, height);
    if (!failure.empty())
        return failure;
    size = statedsize(width, height);
    comeas(colourbits, std::uint64_t{width} * colourbytes);
    decoded.resize(std::size_t{width} * colourbytes);
    rowsleft = height;
    return "";
}

bool jpegrows::nextrow(const unsigned char *&row)
{
    if (!failure.empty() || rowsleft == 0)
        return false;
    // Counted down before decoding, so that the last row finds rowsleft at 0 and the decoder reads
    // on to the end marker.
    --rowsleft;
    failure = decoder->nextrow(decoded.data(), rowsleft == 0);
    if (!failure.empty())
        return false;
    // The row holds only until the next call, which decodes into the same buffer.
    row = decoded.data();
    return true;
}

bool jpegrows::restart()
{
    if (knownsize >= 0)
        file = std::make_unique<positionedbytes>(source, static_cast<std::uint64_t>(knownsize));
    else
        file = std::make_unique<memorybytes>(kept);
    geometry size;
    return open(size).empty();
}

turning jpegrows::orientation() const
{
    return decoder ? orientationturn(decoder->orientation()) : turning{};
}
