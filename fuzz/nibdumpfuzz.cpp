// Fuzzing nibdump's run: any bytes as a bitmap file, read from a stream in memory
// through the header checks and the capture, and written as text into another. The
// text is checked against the pixels worked out here from the bytes themselves.
#include "nibdump.h"
#include "property.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::int64_t field(const std::string &bytes, std::size_t position)
{
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[position + i]);
    return static_cast<std::int32_t>(value);
}

// The text for a bitmap of width x height pixels whose pixel array starts at offset in
// bytes, rows of stride bytes, bottom row first: every pixel inverted, two to an entry.
std::string expectedtext(const std::string &bytes, std::int64_t width, std::int64_t height,
                         std::int64_t offset, std::int64_t stride)
{
    const char *digits = "0123456789abcdef";
    std::string text = "#define WIDTH " + std::to_string(width) + "\n#define HEIGHT " +
                       std::to_string(height) + "\nchar bitmap[] = {\n";
    const std::int64_t pixels = width * height;
    for (std::int64_t n = 0; n < pixels; n += 2) {
        text += "0x";
        for (std::int64_t p = n; p < n + 2; ++p) {
            int index = 0; // the pixel after the last of an odd count
            if (p < pixels) {
                const std::int64_t row = height - 1 - p / width; // rows stored bottom first
                const std::int64_t x = p % width;
                const auto byte = static_cast<unsigned char>(bytes[offset + row * stride + x / 2]);
                index = x % 2 == 0 ? byte >> 4 : byte & 0x0F;
            }
            text += digits[15 - index];
        }
        text += ',';
        if ((n / 2 + 1) % 8 == 0)
            text += '\n';
    }
    return text + "};\n";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    std::FILE *binaryfile = fmemopen(const_cast<char *>(bytes.data()), bytes.size(), "rb");
    require(binaryfile != nullptr, "a stream in memory can be made");

    headerbytes bmpheader;
    const bool whole = readheader(binaryfile, bmpheader);
    require(whole == (size >= headersize), "a header is read if 54 bytes are there");
    const bitmapheader header = decodeheader(bmpheader);
    if (!whole || !isfourbit(header) || header.width < 0 || header.height < 0) {
        std::fclose(binaryfile);
        return 0;
    }

    // Reserved byte 6 chooses between a stream of known size and one that, like a
    // pipe, can't tell its size.
    const std::int64_t streamsize = (bytes[6] & 1) == 0 ? static_cast<std::int64_t>(size) : -1;
    pixelbuffer pixels;
    const capture captured = capturepixels(binaryfile, header, streamsize, pixels);
    std::fclose(binaryfile);

    const std::int64_t width = header.width;
    const std::int64_t height = header.height;
    const std::int64_t offset = field(bytes, 10);
    const std::int64_t stride = (width + 7) / 8 * 4;
    const std::int64_t needed =
        width == 0 || height == 0 ? 0 : (height - 1) * stride + (width + 1) / 2;
    const std::int64_t end =
        std::min<std::int64_t>(field(bytes, 2), static_cast<std::int64_t>(size));
    const bool held = needed == 0 || (offset >= 54 && offset <= end && end - offset >= needed);
    require(captured != capture::nomemory, "the buffer never outgrows the file");
    require((captured == capture::complete) == held,
            "a picture is captured if and only if its pixels are in the file");
    if (captured != capture::complete)
        return 0;

    char *written = nullptr;
    std::size_t writtensize = 0;
    std::FILE *textfile = open_memstream(&written, &writtensize);
    require(textfile != nullptr, "a stream in memory can be made");
    {
        outstream text(textfile);
        writepreamble(text, header.width, header.height);
        writebitmap(text, pixels);
        writeclosing(text);
        require(text.flush(), "no write fails");
    }
    std::fclose(textfile);
    const std::string text(written, writtensize);
    std::free(written);
    require(text == expectedtext(bytes, width, height, offset, stride),
            "the text holds every pixel, inverted, in reading order");
    return 0;
}
