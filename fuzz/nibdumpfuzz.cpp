// Fuzzing nibdump's run: any bytes as a picture file, read from a stream in memory
// through the checks and the capture, and written as text into another. For a palette
// bitmap the answer is checked against a model that decodes the bytes here, pixel by
// pixel, and its colour table, and lays the pixels' values out in the form that the
// input picks: bits, order in a byte, inversion, grey levels, aligned rows, pages,
// tiles, palettes. A GIF file's frames, as colours, are checked against a model that
// draws giflib's images itself (gifmodel.h). A PNG, JPEG or GIF file, a true-colour
// bitmap and dithered grey levels, cut into frames and turned, must end in a whole
// text or a refusal in one line.
#include "blocks.h"
#include "console/blockwriter.h"
#include "gifmodel.h"
#include "nibdump/bmp/header.h"
#include "nibdump/bmp/reader.h"
#include "nibdump/input/bytesource.h"
#include "nibdump/preview/layout.h"
#include "nibdump/preview/readback.h"
#include "nibdump/stage/pictures.h"
#include "nibdump/write/picturesections.h"
#include "nibdump/write/tiles.h"
#include "nibdump/write/writer.h"
#include "property.h"

#include <algorithm>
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

    // The text of the picture with its pixels in form and its colours; a picture of no
    // pixels, however many its empty rows, has no entries.
    std::string text(const pixelform &form, const std::vector<std::uint32_t> &colours) const
    {
        if (form.colourpixels())
            return colourtext(form, colours);
        std::vector<unsigned char> bytes;
        if (!indices.empty())
            bytes = form.tiles.any() ? tiles(form, colours)
                    : form.pages     ? pages(0, 0, width, height, form, colours)
                                     : packed(form, colours);
        std::vector<unsigned int> palette = paletteof(form, colours);
        std::string text = "#define WIDTH " + std::to_string(width) + "\n#define HEIGHT " +
                           std::to_string(height) + "\nchar bitmap[] = {\n";
        std::size_t n = 0;
        if (form.palettefirst)
            for (const unsigned int byte : palette)
                entry(text, byte, 2, n++);
        for (const unsigned char byte : bytes)
            entry(text, form.invert ? 255U - byte : byte, 2, n++);
        if (form.alpha > 0 && form.alphaat == alphaplace::after)
            for (const unsigned char byte : opaqueplane(form.alpha))
                entry(text, byte, 2, n++);
        text += "};\n";
        if (form.palette == paletteformat::none || form.palettefirst)
            return text + alphaarray(form, "char");
        const bool words =
            form.palette == paletteformat::rgb565 || form.palette == paletteformat::bgr555;
        text += words ? "unsigned short bitmap_palette[] = {\n" : "char bitmap_palette[] = {\n";
        n = 0;
        for (const unsigned int number : palette)
            entry(text, number, words ? 4 : 2, n++);
        return text + "};\n" + alphaarray(form, "char");
    }

    // The text of each pixel written as its own colour, from the formats' formulas: a
    // palette bitmap's pixels are opaque, so that no colour is blended.
    std::string colourtext(const pixelform &form, const std::vector<std::uint32_t> &colours) const
    {
        const paletteformat format = form.pixelcolours;
        const bool words = format == paletteformat::rgb565 || format == paletteformat::bgr555;
        const bool asnumbers = words && !form.bytes;
        const bool each = form.alpha > 0 && form.alphaat == alphaplace::each;
        // declared as the run is asked to here: chars, whatever the entries
        std::string written = "#define WIDTH " + std::to_string(width) + "\n#define HEIGHT " +
                              std::to_string(height) + "\nchar bitmap[] = {\n";
        std::size_t n = 0;
        for (const unsigned char index : indices) {
            const std::uint32_t colour = colourof(index, colours);
            const unsigned int r = colour >> 16, g = colour >> 8 & 255, b = colour & 255;
            std::vector<unsigned int> made;
            unsigned int word = 0;
            switch (format) {
            case paletteformat::rgb565:
                word = (r & 0xF8) << 8 | (g & 0xFC) << 3 | b >> 3;
                break;
            case paletteformat::bgr555:
                word = (b >> 3) << 10 | (g >> 3) << 5 | r >> 3;
                break;
            case paletteformat::rgb332:
                made = {(r & 0xE0) | (g & 0xE0) >> 3 | b >> 6};
                break;
            case paletteformat::rgb888:
                made = {r, g, b};
                break;
            case paletteformat::bgr888:
                made = {b, g, r};
                break;
            case paletteformat::bgra8888:
                made = {b, g, r, 255};
                break;
            case paletteformat::none:
                break;
            }
            if (words && form.swapbytes)
                word = (word & 255) << 8 | word >> 8;
            if (asnumbers)
                made = {word};
            else if (words)
                made = {word & 255, word >> 8};
            if (each)
                made.push_back(255);
            for (const unsigned int number : made)
                entry(written, number, asnumbers ? 4 : 2, n++);
        }
        if (form.alpha > 0 && form.alphaat == alphaplace::after)
            for (const unsigned char byte : opaqueplane(form.alpha))
                entry(written, byte, 2, n++);
        return written + "};\n" + alphaarray(form, "char");
    }

    // The alpha levels of bits bits of opaque pixels, rows on bytes of their own.
    std::vector<unsigned char> opaqueplane(unsigned int bits) const
    {
        std::vector<unsigned char> plane;
        const std::int64_t used = width * bits % 8;
        for (std::int64_t y = 0; y < height; ++y) {
            plane.insert(plane.end(), static_cast<std::size_t>(width * bits / 8), 0xFF);
            if (used != 0)
                plane.push_back(static_cast<unsigned char>(0xFF00U >> used));
        }
        return plane;
    }

    // The alpha levels' array of their own, declared as type, where the form has one.
    std::string alphaarray(const pixelform &form, const std::string &type) const
    {
        if (form.alpha == 0 || form.alphaat != alphaplace::array)
            return "";
        std::string written = type + " bitmap_alpha[] = {\n";
        std::size_t n = 0;
        for (const unsigned char byte : opaqueplane(form.alpha))
            entry(written, byte, 2, n++);
        return written + "};\n";
    }

    const std::int64_t width, height;
    const unsigned int bits;
    std::vector<unsigned char> indices; // empty for a picture too large to model
    bool stray = false;
    unsigned int strayindex = 0;
    std::int64_t strayx = 0, strayy = 0;

  private:
    static void entry(std::string &text, unsigned int number, int digits, std::size_t n)
    {
        const char *hex = "0123456789abcdef";
        text += "0x";
        for (int d = digits - 1; d >= 0; --d)
            text += hex[number >> (4 * d) & 15];
        text += ',';
        if (n % 8 == 7)
            text += '\n';
    }

    static std::uint32_t colourof(unsigned int index, const std::vector<std::uint32_t> &colours)
    {
        return index < colours.size() ? colours[index] : 0;
    }

  public:
    // The value written for the pixel at x, y, before inversion.
    unsigned int at(std::int64_t x, std::int64_t y, const pixelform &form,
                    const std::vector<std::uint32_t> &colours) const
    {
        const unsigned int index = indices[static_cast<std::size_t>(y * width + x)];
        if (!form.grey)
            return index;
        const std::uint32_t colour = colourof(index, colours);
        const unsigned int light =
            (299 * (colour >> 16) + 587 * (colour >> 8 & 255) + 114 * (colour & 255) + 500) / 1000;
        return (light * ((1U << form.bits) - 1) + 127) / 255;
    }

  private:
    // The pixels of the rectangle at left, top, bits bits each, the leftmost highest in
    // its byte (lowest, lsb first), filled with 0 at the end and, aligned, at the end
    // of each row.
    std::vector<unsigned char> packed(std::int64_t left, std::int64_t top, std::int64_t across,
                                      std::int64_t down, bool rowaligned, const pixelform &form,
                                      const std::vector<std::uint32_t> &colours) const
    {
        std::vector<unsigned char> bytes;
        unsigned int byte = 0, filled = 0;
        const auto fill = [&] {
            if (filled > 0) {
                byte <<= 8 - filled;
                if (form.lsbfirst) {
                    unsigned int turned = 0;
                    for (unsigned int shift = 0; shift < 8; shift += form.bits)
                        turned = turned << form.bits | (byte >> shift & ((1U << form.bits) - 1));
                    byte = turned;
                }
                bytes.push_back(static_cast<unsigned char>(byte));
            }
            byte = filled = 0;
        };
        for (std::int64_t y = top; y < top + down; ++y) {
            for (std::int64_t x = left; x < left + across; ++x) {
                byte = byte << form.bits | at(x, y, form, colours);
                filled += form.bits;
                if (filled == 8)
                    fill();
            }
            if (rowaligned)
                fill();
        }
        fill();
        return bytes;
    }

    std::vector<unsigned char> packed(const pixelform &form,
                                      const std::vector<std::uint32_t> &colours) const
    {
        return packed(0, 0, width, height, form.rowaligned, form, colours);
    }

    // The rectangle at left, top in pages of 8 rows, a byte a column, bit r row r of the
    // page.
    std::vector<unsigned char> pages(std::int64_t left, std::int64_t top, std::int64_t across,
                                     std::int64_t down, const pixelform &form,
                                     const std::vector<std::uint32_t> &colours) const
    {
        std::vector<unsigned char> bytes;
        for (std::int64_t page = top; page < top + down; page += 8)
            for (std::int64_t x = left; x < left + across; ++x) {
                unsigned int byte = 0;
                for (std::int64_t r = 0; r < 8 && page + r < top + down; ++r)
                    byte |= (at(x, page + r, form, colours) & 1) << r;
                bytes.push_back(static_cast<unsigned char>(byte));
            }
        return bytes;
    }

    // Tile by tile, left to right, then the next row of tiles.
    std::vector<unsigned char> tiles(const pixelform &form,
                                     const std::vector<std::uint32_t> &colours) const
    {
        std::vector<unsigned char> bytes;
        const std::int64_t across = form.tiles.width, down = form.tiles.height;
        for (std::int64_t top = 0; top < height; top += down)
            for (std::int64_t left = 0; left < width; left += across) {
                const std::vector<unsigned char> tile =
                    form.pages ? pages(left, top, across, down, form, colours)
                               : packed(left, top, across, down, true, form, colours);
                bytes.insert(bytes.end(), tile.begin(), tile.end());
            }
        return bytes;
    }

    // The palette's bytes or numbers, an entry a value written.
    static std::vector<unsigned int> paletteof(const pixelform &form,
                                               const std::vector<std::uint32_t> &colours)
    {
        std::vector<unsigned int> palette;
        const unsigned int count = 1U << form.bits;
        for (unsigned int v = 0; v < count; ++v) {
            const std::uint32_t colour = colourof(form.invert ? count - 1 - v : v, colours);
            const unsigned int red = colour >> 16, green = colour >> 8 & 255, blue = colour & 255;
            switch (form.palette) {
            case paletteformat::rgb888:
                palette.insert(palette.end(), {red, green, blue});
                break;
            case paletteformat::bgra8888:
                palette.insert(palette.end(), {blue, green, red, 255});
                break;
            case paletteformat::rgb565:
                palette.push_back((red >> 3) << 11 | (green >> 2) << 5 | blue >> 3);
                break;
            case paletteformat::bgr555:
                palette.push_back((blue >> 3) << 10 | (green >> 3) << 5 | red >> 3);
                break;
            case paletteformat::rgb332: // formats of pixels alone
            case paletteformat::bgr888:
            case paletteformat::none:
                break;
            }
        }
        return palette;
    }
};

// The colour table as the headers place it: after the information header, 3 or 4
// bytes an entry, as many as the header counts (2^bits where it counts 0 or more, or
// can't count), those that end before the pixel array and the file's end.
std::vector<std::uint32_t> colourtableof(const std::string &bytes, const bitmapheader &header)
{
    std::vector<std::uint32_t> colours;
    const std::int64_t start = 14 + std::int64_t{header.infosize};
    const std::int64_t entry = header.infosize == 12 ? 3 : 4;
    const std::int64_t most = std::int64_t{1} << header.bitsperpixel;
    std::int64_t count = most;
    if (header.infosize >= 36 && bytes.size() >= 50) {
        const std::int64_t counted = field(bytes, 46, 4);
        count = counted == 0 ? most : std::min(counted, most);
    }
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t at = start + i * entry;
        if (at + entry > header.offset || at + entry > static_cast<std::int64_t>(bytes.size()))
            break;
        colours.push_back(field(bytes, static_cast<std::size_t>(at), 3));
    }
    return colours;
}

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
        return "Not a picture nibdump reads (BMP, PNG, JPEG or GIF)";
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

// The bytes that pick how a run goes: a bitmap's reserved bytes 6 to 9; a PNG file
// has none, so its last four bytes pick, which the decoder never reads when they
// follow the file's end (IEND).
struct pickers {
    unsigned int six = 0, seven = 0, eight = 0, nine = 0;
};

pickers pickersof(const std::uint8_t *data, std::size_t size, bool png)
{
    const std::size_t at = png ? (size >= 4 ? size - 4 : size) : 6;
    const auto byte = [&](std::size_t i) { return at + i < size ? data[at + i] : 0U; };
    return {byte(0), byte(1), byte(2), byte(3)};
}

// The run of a picture that the model does not decode, a PNG or JPEG file, a
// true-colour bitmap or dithered grey levels or colours: it ends with a whole text or a
// refusal in one line.
void checkunmodelled(picture &read, const std::string &refusal, const pixelform &form,
                     std::size_t writeblock)
{
    if (!refusal.empty()) {
        require(refusal.find('\n') == std::string::npos, "a refusal is one line");
        return;
    }
    if (std::int64_t{read.size.width} * read.size.height > mostmodelled)
        return; // its answer is checked, not its text
    char *written = nullptr;
    std::size_t writtensize = 0;
    std::FILE *textfile = open_memstream(&written, &writtensize);
    require(textfile != nullptr, "a stream in memory can be made");
    bool whole = false;
    {
        blockwriter text(textfile, writeblock);
        whole = writepicturetext(text, read, {}, form);
        require(text.flush(), "no write fails");
    }
    std::fclose(textfile);
    const std::string text(written, writtensize);
    std::free(written);
    require(whole, "no read fails after the checks");
    const geometry size = read.framesize();
    const std::string opening =
        "#define WIDTH " + std::to_string(size.width) + "\n#define HEIGHT " +
        std::to_string(size.height) + "\n" +
        (read.framed ? "#define FRAMES " + std::to_string(read.framecount) + "\n" : "");
    require(text.compare(0, opening.size(), opening) == 0, "the text states the picture's size");
    require(text.size() >= 3 && text.compare(text.size() - 3, 3, "};\n") == 0,
            "the text ends with the closing of an array");
}

// A GIF file read as colours with their alpha, frame after frame: the frames that the
// model draws from giflib's images, where giflib reads the whole file.
void checkgifframes(const std::string &bytes, bool sizeknown, std::size_t readblock)
{
    std::FILE *file = bitmapfile(bytes, sizeknown);
    require(file != nullptr, "a file of the bytes can be made");
    pixelform form;
    form.pixelcolours = paletteformat::bgra8888;
    picture read;
    bytesource source(file, readblock);
    const std::string refusal = readpicture(
        source, sizeknown ? static_cast<std::int64_t>(bytes.size()) : -1, read, pixelneeds(form));
    require(refusal.find('\n') == std::string::npos, "a refusal is one line");
    gifframes model;
    if (refusal.empty() && modelgif(bytes, mostmodelled, model)) {
        require(read.size.width == static_cast<std::uint32_t>(model.width) &&
                    static_cast<std::uint64_t>(read.size.height) == model.height * model.count,
                "the frames are the screen's size, one under the other");
        std::vector<unsigned char> frames;
        const unsigned char *row = nullptr;
        for (std::uint32_t y = 0; y < read.size.height && read.rows->next(row); ++y)
            frames.insert(frames.end(), row, row + std::size_t{model.width} * 4);
        require(frames == model.pixels, "each frame is the canvas as the model draws it");
    }
    std::fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    // A PNG, JPEG or GIF file: the model does not decode it, and the pixels' form is
    // picked by its last four bytes.
    const std::size_t signature = std::min<std::size_t>(size, 4); // a cut one counts
    const bool gif = size > 0 && bytes.compare(0, signature, "GIF8", signature) == 0;
    const bool png = size > 0 && (data[0] == 0x89 || data[0] == 0xFF || gif);
    // Picker six chooses between a file of known size, whose uncompressed rows are
    // streamed, and a stream that can't tell its size; pickers seven and eight the
    // blocks in which the picture is read and the text written, so that every run
    // crosses many block ends; picker nine the form of the pixels, picker six the rest
    // of it: tiles, a palette, dithering.
    const pickers picked = pickersof(data, size, png);
    const bool sizeknown = (picked.six & 1) == 0;
    const unsigned int formbits = picked.nine;
    const unsigned int morebits = picked.six;
    pixelform form;
    form.bits = 1U << (formbits & 3);
    form.invert = (formbits & 4) == 0;
    form.rowaligned = (formbits & 8) != 0;
    form.pages = (formbits & 16) != 0 && form.bits == 1;
    form.lsbfirst = (formbits & 32) != 0 && !form.pages;
    form.grey = (formbits & 64) != 0;
    form.dither = form.grey && (formbits & 128) != 0;
    const tilesize tilesizes[] = {{}, {8, 8}, {16, 8}, {8, 16}};
    form.tiles = tilesizes[morebits >> 1 & 3];
    const paletteformat formats[] = {paletteformat::none,     paletteformat::rgb888,
                                     paletteformat::bgra8888, paletteformat::rgb565,
                                     paletteformat::bgr555,   paletteformat::none,
                                     paletteformat::none,     paletteformat::none};
    form.palette = form.grey ? paletteformat::none : formats[morebits >> 3 & 7];
    form.palettefirst = (morebits & 64) != 0 && (form.palette == paletteformat::rgb888 ||
                                                 form.palette == paletteformat::bgra8888);
    // Picker six's top bit asks for each pixel's own colour instead, in the format and
    // layout that picker nine picks, with alpha levels where picker eight's top bit
    // asks.
    if ((morebits & 128) != 0) {
        const paletteformat colours[] = {paletteformat::rgb565, paletteformat::bgr555,
                                         paletteformat::rgb332, paletteformat::rgb888,
                                         paletteformat::bgr888, paletteformat::bgra8888,
                                         paletteformat::rgb565, paletteformat::rgb565};
        form = pixelform();
        form.pixelcolours = colours[formbits & 7];
        const bool words = (formbits & 7) < 2 || (formbits & 7) > 5;
        form.swapbytes = words && (formbits & 8) != 0;
        form.bytes = words && (formbits & 16) != 0;
        form.dither = (formbits & 32) != 0;
    }
    if ((picked.eight & 128) != 0 && !form.grey) {
        form.alpha = 1U << (picked.eight >> 4 & 3);
        const alphaplace places[] = {alphaplace::array, alphaplace::after, alphaplace::array,
                                     alphaplace::each};
        form.alphaat = places[picked.nine >> 6];
        if (form.alphaat == alphaplace::each && (!form.colourpixels() || form.alpha != 8))
            form.alphaat = alphaplace::array;
        if (form.colourpixels() && form.alphaat != alphaplace::array &&
            (form.pixelcolours == paletteformat::rgb565 ||
             form.pixelcolours == paletteformat::bgr555))
            form.bytes = true; // as the command line settles them
        form.tiles = {};
    }
    const std::size_t readblock = blockfrom(picked.seven, 16);
    const std::size_t writeblock = blockfrom(picked.eight, blockwriter::minimumblock);
    if (gif && (picked.nine & 1) == 0) {
        checkgifframes(bytes, sizeknown, readblock);
        return 0;
    }
    if (png) { // cut into cells of 1 to 4 pixels a side, and turned, as picker seven picks
        form.frames.cells.width = (picked.seven >> 4 & 3) + 1;
        form.frames.cells.height = (picked.seven >> 6 & 3) + 1;
        form.frames.cells.gap = picked.seven & 1;
        if ((picked.seven & 2) == 0)
            form.frames.cells = {};
        form.frames.turn.rotate = 90 * (picked.eight >> 2 & 3);
        form.tiles = {};
    }
    std::FILE *binaryfile = bitmapfile(bytes, sizeknown);
    require(binaryfile != nullptr, "a file of the bytes can be made");
    picture read;
    bytesource source(binaryfile, readblock);
    std::string refusal = readpicture(source, sizeknown ? static_cast<std::int64_t>(size) : -1,
                                      read, pixelneeds(form));
    if (refusal.empty())
        refusal = tilerefusal(read.framesize(), form);

    std::string padded = bytes;
    padded.resize(std::max(size, headersize));
    headerbytes bmpheader{};
    std::copy(padded.begin(), padded.begin() + headersize, bmpheader.begin());
    const bitmapheader header = decodeheader(bmpheader);
    if (png || form.dither ||
        (bytes.compare(0, 2, "BM") == 0 && truecolour(header) &&
         unsupportedformat(header).empty())) {
        checkunmodelled(read, refusal, form, writeblock);
        std::fclose(binaryfile);
        return 0;
    }
    const bool sized = header.width >= 0 && header.height != INT32_MIN;
    modelled model(sized ? header.width : 0, sized ? std::abs(std::int64_t{header.height}) : 0,
                   form.indexbits());
    std::string expected = expectedrefusal(bytes, header, model);
    if (expected.empty() && form.tiles.any() &&
        (model.width % form.tiles.width != 0 || model.height % form.tiles.height != 0))
        expected = "Picture of " + std::to_string(model.width) + " x " +
                   std::to_string(model.height) + " pixels is not a whole number of " +
                   std::to_string(form.tiles.width) + " x " + std::to_string(form.tiles.height) +
                   " tiles";
    require(refusal == expected, "the bitmap is refused where the model refuses it, in its words");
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
        require(writepicturetext(text, read, {}, form), "no read fails");
        require(text.flush(), "no write fails");
    }
    std::fclose(textfile);
    std::fclose(binaryfile);
    const std::string text(written, writtensize);
    std::free(written);
    std::vector<std::uint32_t> colours(read.colours.size());
    std::transform(
        read.colours.begin(), read.colours.end(), colours.begin(), [](const colour &shade) {
            return std::uint32_t{shade.red} << 16 | std::uint32_t{shade.green} << 8 | shade.blue;
        });
    require(!form.colours() || colours == colourtableof(bytes, header),
            "the colour table is read as the headers place it");
    require(text == model.text(form, colourtableof(bytes, header)),
            "the text holds every pixel in the form picked");
    if (form.colourpixels())
        return 0; // their colours are read back in the unit tests

    // The preview reads every pixel's value back from the text, by the form's layout.
    textreadback readback;
    readback.take(reinterpret_cast<const unsigned char *>(text.data()), text.size());
    require(!readback.arrays().empty(), "the text holds the picture's array");
    const arrayvalues values(readback.arrays()[0], read.size, form);
    const unsigned int top = (1U << form.bits) - 1;
    const std::vector<std::uint32_t> table = colourtableof(bytes, header);
    for (std::int64_t y = 0; y < model.height; ++y)
        for (std::int64_t x = 0; x < model.width; ++x) {
            const unsigned int value = model.at(x, y, form, table);
            require(values.at(static_cast<std::uint64_t>(x), static_cast<std::uint64_t>(y)) ==
                        (form.invert ? top - value : value),
                    "the preview reads each pixel's value back from the text");
        }
    return 0;
}
