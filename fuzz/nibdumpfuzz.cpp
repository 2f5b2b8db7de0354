// Fuzzing nibdump's run: any bytes as a bitmap file, read from a stream in memory
// through the header checks and the capture, and written as text into another. The
// answer is checked against a model that decodes the bytes here, pixel by pixel, and
// lays the pixels out in the form of pixels that the input picks.
#include "blocks.h"
#include "console/blockwriter.h"
#include "nibdump/bmp/bytesource.h"
#include "nibdump/bmp/header.h"
#include "nibdump/bmp/reader.h"
#include "nibdump/write/writer.h"
#include "property.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

std::uint32_t field(const std::string &bytes, std::size_t position, std::size_t size)
{
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[position + i]);
    return value;
}

// Pictures of more pixels than this are checked for their answer, not their text.
const std::int64_t mostmodelled = std::int64_t{1} << 20;

// The picture as the model reads it: its indices in reading order, and the first of
// them that needs more than bits bits.
class modelled {
  public:
    modelled(std::int64_t width, std::int64_t height, unsigned int bits)
        : width(width), height(height), bits(bits)
    {
        if (width * height <= mostmodelled)
            indices.assign(static_cast<std::size_t>(width * height), 0);
    }

    // The pixel at column x of stored row y, bottom row 0, unless it lies outside.
    void put(std::int64_t x, std::int64_t y, unsigned int index)
    {
        if (x < 0 || x >= width || y < 0 || y >= height)
            return;
        const std::int64_t row = height - 1 - y;
        if (!indices.empty())
            indices[static_cast<std::size_t>(row * width + x)] = static_cast<unsigned char>(index);
        if (index >> bits != 0 && (!stray || row < strayy || (row == strayy && x < strayx))) {
            stray = true;
            strayindex = index;
            strayx = x;
            strayy = row;
        }
    }

    // The text of the picture with its pixels in form; a picture of no pixels, however
    // many its empty rows, has no entries.
    std::string text(const pixelform &form) const
    {
        const std::vector<unsigned char> bytes = indices.empty() ? std::vector<unsigned char>()
                                                 : form.pages    ? pages()
                                                                 : packed(form.rowaligned);
        const char *digits = "0123456789abcdef";
        std::string text = "#define WIDTH " + std::to_string(width) + "\n#define HEIGHT " +
                           std::to_string(height) + "\nchar bitmap[] = {\n";
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            const unsigned int byte = form.invert ? 255U - bytes[n] : bytes[n];
            text += "0x";
            text += digits[byte >> 4];
            text += digits[byte & 15];
            text += ',';
            if (n % 8 == 7)
                text += '\n';
        }
        return text + "};\n";
    }

    const std::int64_t width, height;
    const unsigned int bits;
    std::vector<unsigned char> indices; // empty for a picture too large to model
    bool stray = false;
    unsigned int strayindex = 0;
    std::int64_t strayx = 0, strayy = 0;

  private:
    unsigned int at(std::int64_t x, std::int64_t y) const
    {
        return indices[static_cast<std::size_t>(y * width + x)];
    }

    // The pixels bits bits each, the leftmost highest in its byte, filled with 0 at the
    // end and, aligned, at the end of each row.
    std::vector<unsigned char> packed(bool rowaligned) const
    {
        std::vector<unsigned char> bytes;
        unsigned int byte = 0, filled = 0;
        const auto fill = [&] {
            if (filled > 0)
                bytes.push_back(static_cast<unsigned char>(byte << (8 - filled)));
            byte = filled = 0;
        };
        for (std::int64_t y = 0; y < height; ++y) {
            for (std::int64_t x = 0; x < width; ++x) {
                byte = byte << bits | at(x, y);
                filled += bits;
                if (filled == 8)
                    fill();
            }
            if (rowaligned)
                fill();
        }
        fill();
        return bytes;
    }

    // Pages of 8 rows, a byte a column, bit r row r of the page.
    std::vector<unsigned char> pages() const
    {
        std::vector<unsigned char> bytes;
        for (std::int64_t top = 0; top < height; top += 8)
            for (std::int64_t x = 0; x < width; ++x) {
                unsigned int byte = 0;
                for (std::int64_t r = 0; r < 8 && top + r < height; ++r)
                    byte |= at(x, top + r) << r;
                bytes.push_back(static_cast<unsigned char>(byte));
            }
        return bytes;
    }
};

// Uncompressed rows from offset on, bits a pixel; false if the file is short.
bool decoderows(const std::string &bytes, std::int64_t offset, unsigned int bits, bool topdown,
                modelled &pixels)
{
    const std::int64_t stride = (pixels.width * bits + 31) / 32 * 4;
    const std::int64_t size = static_cast<std::int64_t>(bytes.size());
    if (size - offset < (pixels.height - 1) * stride + (pixels.width * bits + 7) / 8)
        return false;
    for (std::int64_t r = 0; r < pixels.height; ++r)
        for (std::int64_t x = 0; x < pixels.width; ++x) {
            const std::int64_t bit = x * bits;
            const auto byte = static_cast<unsigned char>(bytes[offset + r * stride + bit / 8]);
            const unsigned int index = byte >> (8 - bits - bit % 8) & ((1U << bits) - 1);
            pixels.put(x, topdown ? pixels.height - 1 - r : r, index);
        }
    return true;
}

// RLE8 or RLE4 data from offset on; false if it ends before its end of bitmap.
bool decoderle(const std::string &bytes, std::size_t at, bool fourbit, modelled &pixels)
{
    std::int64_t x = 0, y = 0;
    const auto next = [&](unsigned int &value) {
        if (at >= bytes.size())
            return false;
        value = static_cast<unsigned char>(bytes[at++]);
        return true;
    };
    for (unsigned int count = 0, value = 0; next(count) && next(value);) {
        if (count > 0) {
            for (unsigned int i = 0; i < count; ++i)
                pixels.put(x++, y, !fourbit ? value : i % 2 == 0 ? value >> 4 : value & 15);
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            return true;
        } else if (value == 2) {
            unsigned int right = 0, up = 0;
            if (!next(right) || !next(up))
                return false;
            x += right;
            y += up;
        } else {
            const unsigned int stored = fourbit ? (value + 1) / 2 : value;
            std::vector<unsigned int> run(stored + stored % 2);
            for (unsigned int &byte : run)
                if (!next(byte))
                    return false;
            for (unsigned int i = 0; i < value; ++i)
                pixels.put(x++, y,
                           !fourbit     ? run[i]
                           : i % 2 == 0 ? run[i / 2] >> 4
                                        : run[i / 2] & 15);
        }
    }
    return false;
}

// The line that the model expects for bytes, or empty, with model holding the picture.
std::string expectedrefusal(const std::string &bytes, const bitmapheader &header, modelled &model)
{
    if (bytes.size() >= 2 && bytes.compare(0, 2, "BM") != 0)
        return "Not a BMP file";
    if (bytes.size() < 18 || bytes.size() < headerlength(field(bytes, 14, 4)))
        return "Incomplete header";
    if (!unsupportedformat(header).empty())
        return "Unsupported bitmap format: " + unsupportedformat(header);
    if (!supportedsize(header))
        return "Unsupported bitmap size";
    if (model.width == 0 || model.height == 0)
        return "";
    const std::int64_t offset = header.offset;
    if (offset < static_cast<std::int64_t>(headerlength(header.infosize)) ||
        offset > static_cast<std::int64_t>(bytes.size()))
        return "Incomplete pixel data";
    const bool complete =
        header.compression == 0
            ? decoderows(bytes, offset, header.bitsperpixel, header.height < 0, model)
            : decoderle(bytes, static_cast<std::size_t>(offset), header.compression == 2, model);
    if (!complete)
        return "Incomplete pixel data";
    if (model.stray)
        return "More than " + std::to_string(1U << model.bits) + " colours: index " +
               std::to_string(model.strayindex) + " at " + std::to_string(model.strayx) + "," +
               std::to_string(model.strayy);
    return "";
}

// The bytes as a file: one of known size, which can be read at any offset, or, like
// a pipe, a stream that can't tell its size.
std::FILE *bitmapfile(const std::string &bytes, bool sizeknown)
{
    if (!sizeknown)
        return fmemopen(const_cast<char *>(bytes.data()), bytes.size(), "rb");
    const int descriptor = memfd_create("bitmap", 0);
    if (descriptor < 0 ||
        write(descriptor, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        return nullptr;
    lseek(descriptor, 0, SEEK_SET);
    return fdopen(descriptor, "rb");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    // Reserved byte 6 chooses between a file of known size, whose uncompressed rows are
    // streamed, and a stream that can't tell its size; reserved bytes 7 and 8 the
    // blocks in which the bitmap is read and the text written, so that every run
    // crosses many block ends; reserved byte 9 the form of the pixels.
    const bool sizeknown = size > 6 && (bytes[6] & 1) == 0;
    const unsigned int formbits = size > 9 ? data[9] : 0;
    pixelform form;
    form.bits = 1U << (formbits & 3);
    form.invert = (formbits & 4) == 0;
    form.rowaligned = (formbits & 8) != 0;
    form.pages = (formbits & 16) != 0 && form.bits == 1;
    const std::size_t readblock = blockfrom(size > 7 ? data[7] : 0, 16);
    const std::size_t writeblock = blockfrom(size > 8 ? data[8] : 0, blockwriter::minimumblock);
    std::FILE *binaryfile = bitmapfile(bytes, sizeknown);
    require(binaryfile != nullptr, "a file of the bytes can be made");
    picture read;
    bytesource source(binaryfile, readblock);
    const std::string refusal =
        readbitmap(source, sizeknown ? static_cast<std::int64_t>(size) : -1, read, form.bits);

    std::string padded = bytes;
    padded.resize(std::max(size, headersize));
    headerbytes bmpheader{};
    std::copy(padded.begin(), padded.begin() + headersize, bmpheader.begin());
    const bitmapheader header = decodeheader(bmpheader);
    const bool sized = header.width >= 0 && header.height != INT32_MIN;
    modelled model(sized ? header.width : 0, sized ? std::abs(std::int64_t{header.height}) : 0,
                   form.bits);
    require(refusal == expectedrefusal(bytes, header, model),
            "the bitmap is refused where the model refuses it, in its words");
    if (!refusal.empty() || (model.indices.empty() && model.width * model.height > 0)) {
        std::fclose(binaryfile);
        return 0;
    }

    char *written = nullptr;
    std::size_t writtensize = 0;
    std::FILE *textfile = open_memstream(&written, &writtensize);
    require(textfile != nullptr, "a stream in memory can be made");
    {
        blockwriter text(textfile, writeblock);
        require(writepicture(text, read.size, *read.rows, {}, form), "no read fails");
        require(text.flush(), "no write fails");
    }
    std::fclose(textfile);
    std::fclose(binaryfile);
    const std::string text(written, writtensize);
    std::free(written);
    require(text == model.text(form), "the text holds every pixel in the form picked");
    return 0;
}
