// nibdump: the canvas that a GIF file's images are drawn on.
#include "gifcanvas.h"

#include <algorithm>
#include <cstring>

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
      pixels(std::size_t{width} * height * pixelbytes, 0), table(std::size_t{256} * 4, 0)
{
}

void gifcanvas::clear()
{
    std::fill(pixels.begin(), pixels.end(), 0);
    previous.clear();
}

void gifcanvas::begin(const gifimage &drawn)
{
    image = drawn;
    std::fill(table.begin(), table.end(), 0);
    for (std::size_t i = 0; i < 256; ++i) {
        const colour shade = i < image.colours.size() ? image.colours[i] : colour{};
        const unsigned char bytes[] = {shade.red, shade.green, shade.blue, 0xFF};
        std::memcpy(table.data() + 4 * i, bytes, 4);
    }
    if (image.disposal == gifdisposal::previous)
        previous = pixels;
}

void gifcanvas::drawrow(std::uint32_t y, const unsigned char *indices)
{
    const std::uint64_t top = std::uint64_t{image.top} + y;
    if (top >= height || image.left >= width)
        return;
    const std::uint32_t count = std::min(image.width, width - image.left);
    unsigned char *to = pixels.data() + (top * width + image.left) * pixelbytes;
    if (pixelbytes == 1) {
        std::memcpy(to, indices, count);
        return;
    }
    const int transparent = image.transparent;
    for (std::uint32_t x = 0; x < count; ++x, to += 4)
        if (indices[x] != transparent)
            std::memcpy(to, table.data() + 4 * std::size_t{indices[x]}, 4);
}

void gifcanvas::dispose()
{
    if (image.disposal == gifdisposal::previous && previous.size() == pixels.size()) {
        pixels.swap(previous);
        previous.clear();
        return;
    }
    if (image.disposal != gifdisposal::background || image.left >= width || image.top >= height)
        return;
    const std::uint32_t across = std::min(image.width, width - image.left);
    const std::uint32_t down = std::min(image.height, height - image.top);
    for (std::uint32_t y = 0; y < down; ++y)
        std::memset(pixels.data() +
                        ((std::uint64_t{image.top} + y) * width + image.left) * pixelbytes,
                    0, std::size_t{across} * pixelbytes);
}

const unsigned char *gifcanvas::row(std::uint32_t y) const
{
    return pixels.data() + std::uint64_t{y} * width * pixelbytes;
}
