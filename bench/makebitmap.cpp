// Writes a seeded 4-bit bitmap: 16-colour table, random pixels, rows padded to four bytes.
// Usage: makebitmap WIDTH HEIGHT SEED > file
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Appends value little-endian in size bytes.
void put(std::vector<unsigned char> &bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: makebitmap WIDTH HEIGHT SEED\n");
        return 2;
    }
    const std::uint32_t width = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
    const std::uint32_t height = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
    std::uint64_t state = std::strtoull(argv[3], nullptr, 10) * 2862933555777941757ULL + 1;
    const std::uint32_t stride = (width + 7) / 8 * 4;
    const std::uint32_t offset = 54 + 16 * 4;

    std::vector<unsigned char> header;
    header.push_back('B');
    header.push_back('M');
    put(header, offset + stride * height, 4); // file size
    put(header, 0, 4);
    put(header, offset, 4); // pixel array
    put(header, 40, 4);     // information header
    put(header, width, 4);
    put(header, height, 4);
    put(header, 1, 2); // planes
    put(header, 4, 2); // bits per pixel
    put(header, 0, 4); // no compression
    put(header, stride * height, 4);
    put(header, 2835, 4);
    put(header, 2835, 4);
    put(header, 16, 4);
    put(header, 0, 4);
    for (std::uint32_t colour = 0; colour < 16; ++colour)
        put(header, colour * 0x111111, 4);
    std::fwrite(header.data(), 1, header.size(), stdout);

    std::vector<unsigned char> row(stride);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (unsigned char &byte : row) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            byte = static_cast<unsigned char>(state >> 56);
        }
        std::fwrite(row.data(), 1, row.size(), stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
