// nibdump: the bitmap's checks in their order, and the one choice of the function that
// reads its form of pixels: rows streamed from the file, rows held in the pixel
// buffer, RLE data.
#include "reader.h"
#include "channels.h"
#include "colours.h"
#include "heldrows.h"
#include "nibdump/input/refusals.h"
#include "pixelbuffer.h"
#include "rle.h"
#include "rlerows.h"
#include "storedcolours.h"
#include "streamedrows.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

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
    bitmap.size = statedsize(header.width, std::abs(std::int64_t{header.height}));
    pixelbuffer pixels;
    pixels.width = header.width; // at least 0, as the header's checks found
    pixels.height = static_cast<std::int32_t>(bitmap.size.height);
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
        auto decoded =
            std::make_unique<rlerows>(source, fourbit, std::move(pixels), std::move(starts));
        if (!decoded->held())
            return capture::nomemory;
        bitmap.rows = std::move(decoded);
        return captured;
    }
    case capturepath::streamed:
        break;
    }
    bitmap.rows = std::make_unique<heldrows>(std::move(pixels));
    return captured;
}

// The line that refuses a bitmap whose pixel array is not all there.
std::string incomplete(const bytesource &source)
{
    return source.readfailed() ? readerror : "Incomplete pixel data";
}

// Takes the pixels of a true-colour bitmap, whose headers source has read, into bitmap
// as rows of colours: read from the file where its size is known, else its pixel array
// held as it comes. The line that refuses it, or empty.
std::string readtruecolour(bytesource &source, const bitmapheader &header, std::int64_t knownsize,
                           picture &bitmap)
{
    channelmasks masks;
    std::uint64_t taken = 0;
    if (!readmasks(source, header, masks, taken))
        return source.readfailed() ? readerror : "Incomplete header";
    storedrows rows;
    rows.offset = static_cast<std::uint64_t>(std::max(header.offset, 0));
    rows.width = static_cast<std::uint64_t>(header.width);
    rows.height = static_cast<std::uint64_t>(std::abs(std::int64_t{header.height}));
    rows.bits = header.bitsperpixel;
    rows.topdown = header.height < 0;
    const geometry size = statedsize(header.width, static_cast<std::int64_t>(rows.height));
    std::unique_ptr<rowsource> lines;
    if (rows.width == 0 || rows.height == 0) {
        lines = std::make_unique<storedcolours>(std::vector<unsigned char>(), rows, masks);
    } else if (rows.offset < source.position()) {
        return "Incomplete pixel data";
    } else if (knownsize >= 0) {
        const auto filesize = static_cast<std::uint64_t>(knownsize);
        if (filesize < rows.offset || filesize - rows.offset < rows.needed())
            return "Incomplete pixel data";
        lines = std::make_unique<storedcolours>(source, rows, masks);
    } else {
        std::vector<unsigned char> held;
        if (!source.skip(rows.offset - source.position()))
            return incomplete(source);
        const capture captured = holdstored(source, rows, held);
        if (captured == capture::nomemory)
            return "Unsupported bitmap size";
        if (captured == capture::incomplete)
            return incomplete(source);
        lines = std::make_unique<storedcolours>(std::move(held), rows, masks);
    }
    bitmap.size = size;
    bitmap.opaque = masks.alpha == 0;
    bitmap.rows = std::move(lines);
    return "";
}

} // namespace

std::string readbitmap(bytesource &source, std::int64_t knownsize, picture &bitmap,
                       const pixelneeds &needs)
{
    const unsigned int bits = needs.indexbits();
    const bool colours = needs.colours();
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
    if (truecolour(header))
        return readtruecolour(source, header, knownsize, bitmap);
    const std::uint64_t taken =
        colours ? readcolours(source, header, headerlength(header.infosize), bitmap.colours) : 0;
    strayindex stray;
    const capture captured = capturepixels(source, header, knownsize, taken, bits, bitmap, stray);
    if (captured == capture::nomemory)
        return "Unsupported bitmap size";
    if (captured == capture::incomplete)
        return incomplete(source);
    if (stray.found)
        return moreindices(bits, stray.index, stray.x, stray.y);
    return "";
}
