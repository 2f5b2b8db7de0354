// Writes a seeded bitmap of random pixels of 16 colours: 4 bits a pixel (FORM 4, the
// default), 8 bits a pixel (8), RLE4 (rle4) or RLE8 (rle8), rows padded to four bytes;
// or of 2 colours, 1 bit a pixel (1).
// Usage: makebitmap WIDTH HEIGHT SEED [FORM] > file
#include "randombytes.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Appends value little-endian in size bytes.
void put(std::vector<unsigned char> &bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Uncompressed rows of bits (1, 4 or 8) a pixel.
std::vector<unsigned char> storedrows(std::uint32_t width, std::uint32_t height, int bits,
                                      randombytes &random)
{
    const std::uint32_t stride = (width * bits + 31) / 32 * 4;
    std::vector<unsigned char> rows(std::size_t{stride} * height);
    const unsigned char mask = bits == 8 ? 0x0F : 0xFF; // 16 colours, or 2 for 1 bit
    std::generate(rows.begin(), rows.end(), [&] { return random.next() & mask; });
    return rows;
}

// RLE4 rows (RLE8 if eightbit): runs of 1 to 32 pixels and absolute runs of 3 to 34,
// each row closed by an end of line, the picture by an end of bitmap.
std::vector<unsigned char> encodedrows(std::uint32_t width, std::uint32_t height, bool eightbit,
                                       randombytes &random)
{
    const unsigned char mask = eightbit ? 0x0F : 0xFF; // 16 colours
    std::vector<unsigned char> data;
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width;) {
            const std::uint32_t left = width - x;
            const unsigned char pick = random.next();
            if (pick & 1 || left < 3) {
                const std::uint32_t count = std::min<std::uint32_t>(left, 1 + (pick >> 3));
                data.push_back(static_cast<unsigned char>(count));
                data.push_back(random.next() & mask);
                x += count;
                continue;
            }
            const std::uint32_t count = std::min<std::uint32_t>(left, 3 + (pick >> 3));
            data.push_back(0);
            data.push_back(static_cast<unsigned char>(count));
            const std::uint32_t bytes = eightbit ? count : (count + 1) / 2;
            for (std::uint32_t i = 0; i < bytes + bytes % 2; ++i)
                data.push_back(random.next() & mask);
            x += count;
        }
        data.push_back(0);
        data.push_back(0);
    }
    data.push_back(0);
    data.push_back(1);
    return data;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: makebitmap WIDTH HEIGHT SEED [4|8|rle4|rle8|1]\n");
        return 2;
    }
    const std::uint32_t width = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
    const std::uint32_t height = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
    randombytes random(std::strtoull(argv[3], nullptr, 10));
    const std::string form = argc == 5 ? argv[4] : "4";
    const bool encoded = form == "rle4" || form == "rle8";
    const int bits = form == "8" || form == "rle8" ? 8 : form == "1" ? 1 : 4;
    const std::uint32_t colours = 1U << bits;
    const std::uint32_t offset = 54 + colours * 4;
    const std::vector<unsigned char> pixels = encoded
                                                  ? encodedrows(width, height, bits == 8, random)
                                                  : storedrows(width, height, bits, random);
    const auto size = static_cast<std::uint32_t>(pixels.size());

    std::vector<unsigned char> header;
    header.push_back('B');
    header.push_back('M');
    put(header, offset + size, 4); // file size
    put(header, 0, 4);
    put(header, offset, 4); // pixel array
    put(header, 40, 4);     // information header
    put(header, width, 4);
    put(header, height, 4);
    put(header, 1, 2); // planes
    put(header, static_cast<std::uint32_t>(bits), 2);
    put(header, !encoded ? 0 : bits == 8 ? 1 : 2, 4); // compression
    put(header, size, 4);
    put(header, 2835, 4);
    put(header, 2835, 4);
    put(header, colours, 4);
    put(header, 0, 4);
    for (std::uint32_t colour = 0; colour < colours; ++colour)
        put(header, bits == 1 ? colour * 0xFFFFFF : colour % 16 * 0x111111, 4);
    std::fwrite(header.data(), 1, header.size(), stdout);
    std::fwrite(pixels.data(), 1, pixels.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
