// nibdump: the bitmap's checks in their order, and the one choice of the function that
// reads its form of pixels: rows streamed from the file, rows held in the pixel
// buffer, RLE data.
#include "reader.h"
#include "colours.h"
#include "heldrows.h"
#include "pixelbuffer.h"
#include "rle.h"
#include "rlerows.h"
#include "streamedrows.h"

#include <cstdlib>
#include <utility>

const char *const readerror = "Error reading bitmap file";

namespace {

// How the pixels are taken: chosen once, from the checked header, the depth the rows
// are held at and whether the file can tell its size.
enum class capturepath {
    streamed,      // uncompressed rows left in a file of known size
    asheld,        // rows of the held depth, bottom row first, read into the buffer
    convertedrows, // other uncompressed rows, turned into held rows as they come
    rle8,          // RLE data decoded into the buffer
    rle4,
    rlerows, // RLE data in a file of known size, decoded a row at a time
};

capturepath pathof(const bitmapheader &header, const pixelbuffer &pixels, std::int64_t knownsize)
{
    const bool sizeknown = knownsize >= 0;
    if (header.compression != 0) {
        // A row of 8 bytes or more takes more memory held than its place in the index;
        // the index holds offsets of files up to 32 GiB.
        if (sizeknown && pixels.rowstride >= 8 &&
            static_cast<std::uint64_t>(knownsize) < rowstarts::mostoffset)
            return capturepath::rlerows;
        return header.compression == 1 ? capturepath::rle8 : capturepath::rle4;
    }
    if (sizeknown)
        return capturepath::streamed;
    if (header.bitsperpixel == pixels.bits && header.height > 0)
        return capturepath::asheld;
    return capturepath::convertedrows;
}

// A pixel buffer of zeros for RLE data, since a few bytes of it may leave the whole
// picture index 0; false if out of memory.
bool makezeros(pixelbuffer &pixels)
{
    const std::uint64_t size =
        static_cast<std::uint64_t>(pixels.height) * static_cast<std::uint64_t>(pixels.rowstride);
    pixels.bytes.reset(static_cast<unsigned char *>(std::calloc(size, 1)));
    if (!pixels.bytes)
        return false;
    pixels.size = static_cast<std::size_t>(size);
    return true;
}

// Takes the pixel array, which follows the headers at the offset that they state, into
// bitmap's rows: a source of the rows in the file, or of those held in a pixel buffer.
// The source has taken the headers and taken bytes after them. Notes in stray the
// first pixel whose index needs more than fitbits bits.
capture capturepixels(bytesource &source, const bitmapheader &header, std::int64_t knownsize,
                      std::uint64_t taken, unsigned int fitbits, picture &bitmap, strayindex &stray)
{
    bitmap.size = {header.width, std::abs(header.height)};
    pixelbuffer pixels;
    pixels.width = bitmap.size.width;
    pixels.height = bitmap.size.height;
    pixels.bits = heldbitsfor(header.bitsperpixel, fitbits);
    pixels.rowstride =
        static_cast<std::int32_t>(stridefor(static_cast<std::uint64_t>(header.width), pixels.bits));
    if (picturebytes(pixels) == 0) {
        bitmap.rows = std::make_unique<heldrows>(std::move(pixels));
        return capture::complete;
    }
    const std::int64_t offset = header.offset;
    const auto headerend = static_cast<std::int64_t>(headerlength(header.infosize));
    if (offset < headerend || (knownsize >= 0 && knownsize < offset))
        return capture::incomplete;

    storedrows rows;
    rows.offset = static_cast<std::uint64_t>(offset);
    rows.width = static_cast<std::uint64_t>(pixels.width);
    rows.height = static_cast<std::uint64_t>(pixels.height);
    rows.bits = header.bitsperpixel;
    rows.topdown = header.height < 0;
    const capturepath path = pathof(header, pixels, knownsize);
    if (path == capturepath::streamed) {
        if (static_cast<std::uint64_t>(knownsize - offset) < rows.needed())
            return capture::incomplete;
        bitmap.rows = std::make_unique<streamedrows>(source, rows, pixels.bits, fitbits);
        return checkstreamed(source, rows, fitbits, stray);
    }

    // The colour table, and whatever else lies between the headers and the pixel array.
    if (!source.skip(static_cast<std::uint64_t>(offset - headerend) - taken))
        return capture::incomplete;
    capture captured = capture::nomemory;
    switch (path) {
    case capturepath::asheld:
        captured = readrowsasheld(source, pixels);
        if (captured == capture::complete)
            checkheld(pixels, fitbits, stray);
        break;
    case capturepath::convertedrows:
        captured = readrows(source, rows, pixels, fitbits, stray);
        break;
    case capturepath::rle8:
        if (makezeros(pixels))
            captured = decoderle8(source, pixels, fitbits, stray);
        break;
    case capturepath::rle4:
        if (makezeros(pixels))
            captured = decoderle4(source, pixels, fitbits, stray);
        break;
    case capturepath::rlerows: {
        const bool fourbit = header.compression == 2;
        rowstarts starts(pixels.height);
        if (!starts.held())
            return capture::nomemory;
        captured = findrows(source, fourbit, pixels, fitbits, stray, starts);
        pixels.bytes.reset(static_cast<unsigned char *>(
            std::calloc(static_cast<std::size_t>(pixels.rowstride), 1)));
        if (!pixels.bytes)
            return capture::nomemory;
        bitmap.rows =
            std::make_unique<rlerows>(source, fourbit, std::move(pixels), std::move(starts));
        return captured;
    }
    case capturepath::streamed:
        break;
    }
    bitmap.rows = std::make_unique<heldrows>(std::move(pixels));
    return captured;
}

} // namespace

std::string readbitmap(bytesource &source, std::int64_t knownsize, picture &bitmap,
                       unsigned int bits, bool colours)
{
    bitmap = picture();
    headerbytes bmpheader{};
    const headerread headerfound = readheader(source, bmpheader);
    if (headerfound == headerread::notbmp)
        return "Not a BMP file";
    if (headerfound == headerread::incomplete)
        return source.readfailed() ? readerror : "Incomplete header";
    const bitmapheader header = decodeheader(bmpheader);
    const std::string format = unsupportedformat(header);
    if (!format.empty())
        return "Unsupported bitmap format: " + format;
    if (!supportedsize(header))
        return "Unsupported bitmap size";
    const std::uint64_t taken =
        colours ? readcolours(source, header, headerlength(header.infosize), bitmap.colours) : 0;
    strayindex stray;
    const capture captured = capturepixels(source, header, knownsize, taken, bits, bitmap, stray);
    if (captured == capture::nomemory)
        return "Unsupported bitmap size";
    if (captured == capture::incomplete)
        return source.readfailed() ? readerror : "Incomplete pixel data";
    if (stray.found)
        return "More than " + std::to_string(1U << bits) + " colours: index " +
               std::to_string(stray.index) + " at " + std::to_string(stray.x) + "," +
               std::to_string(stray.y);
    return "";
}
