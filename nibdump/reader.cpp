// nibdump: the bitmap's checks in their order, the choice of the function that reads
// its form of pixels (rows streamed from the file, rows held in the pixel buffer, RLE
// data), and the entries of a bitmap so read.
#include "nibdump.h"

#include <cstdlib>

const char *const readerror = "Error reading bitmap file";

capture capturepixels(bytesource &source, const bitmapheader &header, std::int64_t knownsize,
                      picture &bitmap, strayindex &stray)
{
    bitmap = picture();
    pixelbuffer &pixels = bitmap.pixels;
    pixels.width = header.width;
    pixels.height = std::abs(header.height);
    pixels.rowstride = computestride(header.width);
    if (picturebytes(pixels.width, pixels.height, pixels.rowstride) == 0)
        return capture::complete;
    const std::int64_t offset = header.offset;
    const auto headerend = static_cast<std::int64_t>(headerlength(header.infosize));
    if (offset < headerend || (knownsize >= 0 && knownsize < offset))
        return capture::incomplete;

    storedrows &rows = bitmap.rows;
    rows.offset = static_cast<std::uint64_t>(offset);
    rows.width = static_cast<std::uint64_t>(pixels.width);
    rows.height = static_cast<std::uint64_t>(pixels.height);
    rows.bits = header.bitsperpixel;
    rows.topdown = header.height < 0;
    if (header.compression == 0 && knownsize >= 0) {
        if (static_cast<std::uint64_t>(knownsize - offset) < rows.needed())
            return capture::incomplete;
        bitmap.streamed = true;
        return checkstreamed(source, rows, stray);
    }

    // The colour table, and whatever else lies between the headers and the pixel array.
    if (!source.skip(static_cast<std::uint64_t>(offset - headerend)))
        return capture::incomplete;
    if (header.compression == 0) {
        if (rows.bits == 4 && !rows.topdown)
            return readfourbitrows(source, pixels);
        return readrows(source, rows, pixels, stray);
    }
    // RLE: a few bytes may leave the whole picture index 0, so the buffer starts as zeros.
    const std::uint64_t size =
        static_cast<std::uint64_t>(pixels.height) * static_cast<std::uint64_t>(pixels.rowstride);
    pixels.bytes.reset(static_cast<unsigned char *>(std::calloc(size, 1)));
    if (!pixels.bytes)
        return capture::nomemory;
    pixels.size = static_cast<std::size_t>(size);
    return header.compression == 1 ? decoderle8(source, pixels, stray) : decoderle4(source, pixels);
}

std::string readbitmap(bytesource &source, std::int64_t knownsize, picture &bitmap)
{
    headerbytes bmpheader{};
    if (!readheader(source, bmpheader))
        return source.readfailed() ? readerror : "Incomplete header";
    const bitmapheader header = decodeheader(bmpheader);
    const std::string format = unsupportedformat(header);
    if (!format.empty())
        return "Unsupported bitmap format: " + format;
    if (!supportedsize(header))
        return "Unsupported bitmap size";
    strayindex stray;
    const capture captured = capturepixels(source, header, knownsize, bitmap, stray);
    if (captured == capture::nomemory)
        return "Unsupported bitmap size";
    if (captured == capture::incomplete)
        return source.readfailed() ? readerror : "Incomplete pixel data";
    if (stray.found)
        return "More than 16 colours: index " + std::to_string(stray.index) + " at " +
               std::to_string(stray.x) + "," + std::to_string(stray.y);
    return "";
}

bool writeentries(outstream &textfile, bytesource &source, const picture &bitmap)
{
    if (!bitmap.streamed) {
        writebitmap(textfile, bitmap.pixels);
        return true;
    }
    pixelentries entries(textfile, bitmap.pixels.width);
    const bool read = streamrows(source, bitmap.rows, entries);
    entries.finish();
    return read;
}
