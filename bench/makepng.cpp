// Writes a seeded PNG file of random pixels of 16 colours: 4-bit palette indices
// (FORM palette4, the default) or RGB of 8 bits a channel (rgb); or, as flat art, RGB
// of 16 colours in bands and rings (flat); compressed by zlib at its fastest level, row
// by row.
// Usage: makepng WIDTH HEIGHT SEED [FORM] > file
#include "randombytes.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void putbig(std::vector<unsigned char> &bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<unsigned char>(value >> shift));
}

// Writes a chunk of type and size bytes of data to standard output.
void chunk(const char *type, const unsigned char *data, std::size_t size)
{
    std::vector<unsigned char> length;
    putbig(length, static_cast<std::uint32_t>(size));
    std::fwrite(length.data(), 1, 4, stdout);
    std::fwrite(type, 1, 4, stdout);
    std::fwrite(data, 1, size, stdout);
    uLong crc = crc32(0, reinterpret_cast<const Bytef *>(type), 4);
    if (size > 0) // zlib gives 0 for no data
        crc = crc32(crc, data, static_cast<uInt>(size));
    std::vector<unsigned char> check;
    putbig(check, static_cast<std::uint32_t>(crc));
    std::fwrite(check.data(), 1, 4, stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: makepng WIDTH HEIGHT SEED [palette4|rgb|flat]\n");
        return 2;
    }
    const auto width = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
    const auto height = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
    randombytes random(std::strtoull(argv[3], nullptr, 10));
    const bool flat = argc == 5 && std::string(argv[4]) == "flat";
    const bool rgb = flat || (argc == 5 && std::string(argv[4]) == "rgb");

    std::fwrite("\x89PNG\r\n\x1a\n", 1, 8, stdout);
    std::vector<unsigned char> header;
    putbig(header, width);
    putbig(header, height);
    header.push_back(rgb ? 8 : 4);
    header.push_back(rgb ? 2 : 3);
    header.insert(header.end(), {0, 0, 0});
    chunk("IHDR", header.data(), header.size());
    // Colour i: a grey of 17 i in the palette; in RGB, 17 i, 255 - 17 i and 5 i.
    if (!rgb) {
        std::vector<unsigned char> palette;
        for (unsigned int i = 0; i < 16; ++i)
            palette.insert(palette.end(), 3, static_cast<unsigned char>(17 * i));
        chunk("PLTE", palette.data(), palette.size());
    }
    const std::size_t rowbytes = rgb ? std::size_t{width} * 3 : (std::size_t{width} + 1) / 2;
    std::vector<unsigned char> row(1 + rowbytes);
    std::vector<unsigned char> out(std::size_t{1} << 20);
    z_stream stream{};
    deflateInit(&stream, 1);
    for (std::uint32_t y = 0; y <= height; ++y) {
        const bool last = y == height;
        if (!last) {
            row[0] = 0; // no filter
            for (std::size_t x = 0; x < (rgb ? width : rowbytes); ++x) {
                const unsigned int pick = random.next();
                if (rgb) {
                    const std::uint64_t ring =
                        (std::uint64_t{x} * x + std::uint64_t{y} * y) / 2000000;
                    const unsigned int i =
                        flat ? static_cast<unsigned int>(
                                   (x / 97 + std::uint64_t{y} / 61 * 3 + ring) & 15)
                             : pick & 15;
                    row[1 + 3 * x] = static_cast<unsigned char>(17 * i);
                    row[2 + 3 * x] = static_cast<unsigned char>(255 - 17 * i);
                    row[3 + 3 * x] = static_cast<unsigned char>(5 * i);
                } else {
                    row[1 + x] = static_cast<unsigned char>(pick);
                }
            }
        }
        stream.next_in = row.data();
        stream.avail_in = last ? 0 : static_cast<uInt>(row.size());
        int status = Z_OK;
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            status = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            const std::size_t made = out.size() - stream.avail_out;
            if (made > 0)
                chunk("IDAT", out.data(), made);
        } while (stream.avail_out == 0 || (last && status != Z_STREAM_END));
    }
    deflateEnd(&stream);
    const unsigned char none[1] = {0};
    chunk("IEND", none, 0);
    return 0;
}
