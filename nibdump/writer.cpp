// nibdump: the text file's content, from the WIDTH line to the initialiser's end.
#include "nibdump.h"

#include <algorithm>
#include <cstring>

namespace {

// An entry as stored: "0x", the digits of the complement of a pixel byte (so that
// each pixel p becomes 15 - p), a comma; padded to 8 bytes, to be copied in one move.
const std::size_t entrysize = 5;
using entrytext = std::array<char, 8>;

constexpr std::array<entrytext, 256> makeentries()
{
    std::array<entrytext, 256> table{};
    for (int value = 0; value < 256; ++value) {
        const hexdigits digits = hexconvert(static_cast<unsigned char>(~value));
        table[value] = {'0', 'x', digits.high, digits.low, ',', 0, 0, 0};
    }
    return table;
}

constexpr std::array<entrytext, 256> entries = makeentries();

// Entries of pixel bytes, as they come, with a line feed after every eighth entry
// counted over all of them.
class entrylines {
  public:
    explicit entrylines(outstream &textfile) : textfile(textfile) {}

    void put(const unsigned char *bytes, std::size_t count)
    {
        for (; count > 0 && linecount > 0; ++bytes, --count)
            putone(*bytes);
        for (; count >= 8; bytes += 8, count -= 8) { // a whole line at a time
            // The eighth entry's padding runs three bytes past its comma.
            char *to = textfile.room(8 * entrysize + 3);
            for (std::size_t i = 0; i < 8; ++i)
                std::memcpy(to + i * entrysize, entries[bytes[i]].data(), sizeof(entrytext));
            to[8 * entrysize] = '\n';
            textfile.commit(to + 8 * entrysize + 1);
        }
        for (; count > 0; ++bytes, --count)
            putone(*bytes);
    }

  private:
    void putone(unsigned char byte)
    {
        char *to = textfile.room(sizeof(entrytext) + 1);
        std::memcpy(to, entries[byte].data(), sizeof(entrytext));
        to += entrysize;
        if (++linecount == 8) {
            *to++ = '\n';
            linecount = 0;
        }
        textfile.commit(to);
    }

    outstream &textfile;
    int linecount = 0; // entries on the current line, 0 to 7
};

const unsigned char *rowstart(const pixelbuffer &pixels, std::int32_t row)
{
    return pixels.bytes.get() +
           static_cast<std::size_t>(row) * static_cast<std::size_t>(pixels.rowstride);
}

// The halfwidth + 1 bytes of a stored row of odd width, shifted by one pixel: the
// first entry pairs the pixel in first's high nibble with the row's first pixel, and
// each next one pairs two pixels of the row. The last byte's fill nibble is dropped.
void putshifted(entrylines &lines, unsigned char first, const unsigned char *row,
                std::size_t halfwidth)
{
    unsigned char block[4096];
    unsigned char carry = first; // the pixel waiting for its pair, in the high nibble
    for (std::size_t done = 0; done <= halfwidth;) {
        const std::size_t count = std::min(sizeof block, halfwidth + 1 - done);
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char byte = row[done + i];
            block[i] = static_cast<unsigned char>(carry | byte >> 4);
            carry = static_cast<unsigned char>(byte << 4);
        }
        lines.put(block, count);
        done += count;
    }
}

} // namespace

std::uint64_t picturebytes(std::int32_t width, std::int32_t height, std::int32_t rowstride)
{
    if (width <= 0 || height <= 0)
        return 0;
    return static_cast<std::uint64_t>(height - 1) * static_cast<std::uint64_t>(rowstride) +
           (static_cast<std::uint64_t>(width) + 1) / 2;
}

void writepreamble(outstream &textfile, std::int32_t width, std::int32_t height)
{
    char text[80];
    const int length =
        std::snprintf(text, sizeof text, "#define WIDTH %d\n#define HEIGHT %d\n%s",
                      static_cast<int>(width), static_cast<int>(height), "char bitmap[] = {\n");
    textfile.write(text, static_cast<std::size_t>(length));
}

void writebitmap(outstream &textfile, const pixelbuffer &pixels)
{
    const std::int32_t width = pixels.width;
    if (width <= 0 || pixels.size < picturebytes(width, pixels.height, pixels.rowstride))
        return;
    entrylines lines(textfile);
    const std::size_t halfwidth = static_cast<std::size_t>(width / 2); // whole pixel pairs
    std::int32_t row = pixels.height - 1;
    while (row >= 0) {
        const unsigned char *upper = rowstart(pixels, row);
        lines.put(upper, halfwidth);
        --row;
        if (width % 2 == 0)
            continue;
        // An odd width pairs the row's last pixel with the first pixel of the row below.
        const unsigned char last = upper[halfwidth] & 0xF0;
        if (row < 0) { // no row below: the missing pixel counts as palette index 0
            lines.put(&last, 1);
            break;
        }
        putshifted(lines, last, rowstart(pixels, row), halfwidth);
        --row;
    }
}

void writeclosing(outstream &textfile)
{
    textfile.write("};\n", 3);
}
