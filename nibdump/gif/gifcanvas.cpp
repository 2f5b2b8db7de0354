// nibdump: the canvas that a GIF file's images are drawn on.
#include "gifcanvas.h"
#include "console/endrun.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Takes the size of each pass off stored until it falls within one. With height 10 the first three
// passes hold 2, 1 and 2 rows: stored 4 becomes 2, then 1, which lies in the third pass and gives
// row 2 + 1 * 4 = 6. stored must be below height, or the row returned lies past the image.
std::uint32_t interlacedrow(std::uint32_t stored, std::uint32_t height)
{
    const std::uint32_t first = (height + 7) / 8;  // rows 0, 8, 16, ...
    const std::uint32_t second = (height + 3) / 8; // 4, 12, ...
    const std::uint32_t third = (height + 1) / 4;  // 2, 6, ...
    if (stored < first)
        return stored * 8;
    stored -= first;
    if (stored < second)
        return 4 + stored * 8;
    stored -= second;
    if (stored < third)
        return 2 + stored * 4;
    return 1 + (stored - third) * 2;
}

gifcanvas::gifcanvas(std::uint32_t width, std::uint32_t height, bool indices)
    : width(width), height(height), pixelbytes(indices ? 1 : 4),
      // zeroed by the system: a page takes memory only once an image is drawn on it
      pixels(static_cast<unsigned char *>(std::calloc(
                 std::max<std::size_t>(std::size_t{width} * height * pixelbytes, 1), 1)),
             std::free),
      table(std::size_t{256} * 4, 0)
{
    // At least one byte is asked for even for an empty canvas, so null can only mean that memory
    // ran out.
    if (!pixels)
        runoutofmemory();
}

// left is compared first because width - left is unsigned and would wrap for an image beyond the
// right edge. On a screen 3 wide, an image 5 wide at left 2 covers 1 column.
std::uint32_t gifcanvas::across() const
{
    return image.left < width ? std::min(image.width, width - image.left) : 0;
}

std::uint32_t gifcanvas::down() const
{
    return image.top < height ? std::min(image.height, height - image.top) : 0;
}

// The 64-bit coordinates keep the offset from wrapping at 32 bits on a large screen. Neither is
// checked here, so callers clip first.
unsigned char *gifcanvas::at(std::uint64_t x, std::uint64_t y) const
{
    return pixels.get() + (y * width + x) * pixelbytes;
}

// Has to come before drawrow and dispose, which work from the image, table and saved pixels set
// here.
void gifcanvas::begin(const gifimage &drawn)
{
    image = drawn;
    std::fill(table.begin(), table.end(), 0);
    // All 256 entries are filled, so whatever byte drawrow looks up stays inside the table.
    for (std::size_t i = 0; i < 256; ++i) {
        const colour shade = i < image.colours.size() ? image.colours[i] : colour{};
        const unsigned char bytes[] = {shade.red, shade.green, shade.blue, 0xFF};
        std::memcpy(table.data() + 4 * i, bytes, 4);
    }
    previous.clear();
    if (image.disposal != gifdisposal::previous)
        return;
    const std::size_t rowbytes = std::size_t{across()} * pixelbytes;
    if (rowbytes == 0) // an image off the screen draws on none of it
        return;
    previous.resize(rowbytes * down()); // the rectangle that the image draws on, kept
    // The saved rows are packed end to end, without the rest of the screen's width between them;
    // dispose reads them back the same way.
    for (std::uint32_t y = 0; y < down(); ++y)
        std::memcpy(previous.data() + y * rowbytes, at(image.left, std::uint64_t{image.top} + y),
                    rowbytes);
}

void gifcanvas::drawrow(std::uint32_t y, const unsigned char *indices)
{
    if (y >= down())
        return;
    const std::uint32_t count = across();
    unsigned char *to = at(image.left, std::uint64_t{image.top} + y);
    // A canvas of indices copies them as they are: neither the table nor the transparent index
    // plays a part.
    if (pixelbytes == 1) {
        std::memcpy(to, indices, count);
        return;
    }
    // Compared as an int, so a value outside 0 to 255 matches no index and every pixel is drawn.
    const int transparent = image.transparent;
    for (std::uint32_t x = 0; x < count; ++x, to += 4)
        if (indices[x] != transparent)
            std::memcpy(to, table.data() + 4 * std::size_t{indices[x]}, 4);
}

void gifcanvas::dispose()
{
    const std::size_t rowbytes = std::size_t{across()} * pixelbytes;
    // an image off the screen drew on none of it
    const std::uint32_t rows = rowbytes > 0 ? down() : 0;
    // The size matches only while begin's copy of this rectangle is still held; after a first call
    // has cleared it, a second restores nothing.
    if (image.disposal == gifdisposal::previous && previous.size() == rowbytes * rows) {
        for (std::uint32_t y = 0; y < rows; ++y)
            std::memcpy(at(image.left, std::uint64_t{image.top} + y),
                        previous.data() + y * rowbytes, rowbytes);
    } else if (image.disposal == gifdisposal::background) {
        for (std::uint32_t y = 0; y < rows; ++y)
            std::memset(at(image.left, std::uint64_t{image.top} + y), 0, rowbytes);
    }
    previous.clear();
}

// Points into the canvas itself, so a later drawrow or dispose changes what it shows; y must be
// below height.
const unsigned char *gifcanvas::row(std::uint32_t y) const
{
    return at(0, y);
}
