// Writes a seeded JPEG file like a photo, WIDTH x HEIGHT, smooth gradients with a
// little noise, compressed by libjpeg at quality 90, row by row.
// Usage: makejpeg WIDTH HEIGHT SEED > file
#include "randombytes.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

// Computes one RGB row at a time from the pixel's position and seeded noise, and hands it to
// libjpeg, which writes the compressed data to standard output. One row buffer serves the whole
// picture, and the size and colour layout must be set before the defaults, the quality and the
// start, in that order.
int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: makejpeg WIDTH HEIGHT SEED\n");
        return 2;
    }
    const auto width = static_cast<JDIMENSION>(std::strtoul(argv[1], nullptr, 10));
    const auto height = static_cast<JDIMENSION>(std::strtoul(argv[2], nullptr, 10));
    randombytes random(std::strtoull(argv[3], nullptr, 10));
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, stdout);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(std::size_t{width} * 3);
    for (JDIMENSION y = 0; y < height; ++y) {
        for (JDIMENSION x = 0; x < width; ++x) {
            const unsigned int noise = random.next() & 15;
            const std::size_t at = std::size_t{3} * x;
            // The gradient reaches at most 239 and the noise 15, so the sum, 254 at most, fits a
            // byte. At x 320 of width 640 it is 120 plus noise.
            row[at] = static_cast<unsigned char>(x * 240 / width + noise);
            row[at + 1] = static_cast<unsigned char>(y * 240 / height + noise);
            // Without noise, from 60 to at most 179.
            row[at + 2] = static_cast<unsigned char>((x + y) * 120 / (width + height) + 60);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return 0;
}
