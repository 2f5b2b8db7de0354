// nibdump tests: PNG files and true-colour bitmaps built in memory, their deflate
// streams of stored blocks, so that nothing but the test makes them.
#ifndef TESTSUPPORT_TESTPNG_H
#define TESTSUPPORT_TESTPNG_H

#include "testbitmap.h"

#include <cstdint>
#include <string>
#include <vector>

// The CRC-32 of bytes, as a PNG chunk's checksum takes it.
inline std::uint32_t crc32of(const std::string &bytes)
{
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? 0xEDB88320U ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFU;
}

inline std::string bigendian(std::uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16 & 0xFF),
            static_cast<char>(value >> 8 & 0xFF), static_cast<char>(value & 0xFF)};
}

// A zlib stream of data in stored blocks, with its Adler-32.
inline std::string zlibstored(const std::string &data)
{
    std::string stream = "\x78\x01";
    std::size_t at = 0;
    do {
        const std::size_t length = std::min<std::size_t>(data.size() - at, 65535);
        stream += static_cast<char>(at + length == data.size() ? 1 : 0);
        stream += static_cast<char>(length & 0xFF);
        stream += static_cast<char>(length >> 8);
        stream += static_cast<char>(~length & 0xFF);
        stream += static_cast<char>(~length >> 8 & 0xFF);
        stream += data.substr(at, length);
        at += length;
    } while (at < data.size());
    std::uint32_t low = 1, high = 0;
    for (const char c : data) {
        low = (low + static_cast<unsigned char>(c)) % 65521;
        high = (high + low) % 65521;
    }
    return stream + bigendian(high << 16 | low);
}

// A chunk: its length, type, data and checksum.
inline std::string pngchunk(const std::string &type, const std::string &data)
{
    return bigendian(static_cast<std::uint32_t>(data.size())) + type + data +
           bigendian(crc32of(type + data));
}

// How a PNG file built here stores its pixels.
struct pngform {
    int depth = 8;                      // bits a sample
    int colourtype = 3;                 // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    bool interlaced = false;            // Adam7
    std::vector<std::uint32_t> palette; // 0xRRGGBB an entry, for colour type 3
    std::string before;                 // chunks before the pixels, as bytes
    std::string afterpalette;           // chunks after the palette (tRNS), as bytes
};

inline int samplesof(int colourtype)
{
    return colourtype == 2 ? 3 : colourtype == 4 ? 2 : colourtype == 6 ? 4 : 1;
}

// Pixel x of a packed row of pixels of bits bits, as a packed row of that one pixel.
inline std::string pixelof(const std::string &row, std::size_t x, int bits)
{
    if (bits >= 8)
        return row.substr(x * static_cast<std::size_t>(bits) / 8,
                          static_cast<std::size_t>(bits) / 8);
    const std::size_t bit = x * static_cast<std::size_t>(bits);
    const unsigned int byte = static_cast<unsigned char>(row[bit / 8]);
    const unsigned int value = byte >> (8 - bits - bit % 8) & ((1U << bits) - 1);
    return std::string(1, static_cast<char>(value << (8 - bits)));
}

// The filtered data of the packed rows (top row first, width pixels each): each row
// after its filter byte 0; interlaced, the seven passes of Adam7 in turn.
inline std::string filtered(int width, const std::vector<std::string> &rows, const pngform &form)
{
    const int bits = form.depth * samplesof(form.colourtype);
    std::string data;
    if (!form.interlaced) {
        for (const std::string &row : rows)
            data += '\0' + row;
        return data;
    }
    const int starts[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    for (const auto &pass : starts) {
        for (std::size_t y = static_cast<std::size_t>(pass[1]); y < rows.size();
             y += static_cast<std::size_t>(pass[3])) {
            std::string packed;
            int used = 0; // bits of the last byte that hold pixels
            for (int x = pass[0]; x < width; x += pass[2]) {
                const std::string pixel = pixelof(rows[y], static_cast<std::size_t>(x), bits);
                if (bits >= 8) {
                    packed += pixel;
                    continue;
                }
                if (used == 0)
                    packed += '\0';
                packed.back() = static_cast<char>(static_cast<unsigned char>(packed.back()) |
                                                  static_cast<unsigned char>(pixel[0]) >> used);
                used = (used + bits) % 8;
            }
            if (!packed.empty())
                data += '\0' + packed;
        }
    }
    return data;
}

// A whole PNG file of width x rows.size() pixels, the rows packed as the form stores
// them (see filtered), its chunks before the palette, its palette, the chunks after it,
// one IDAT, IEND.
inline std::string makepng(int width, const std::vector<std::string> &rows, const pngform &form)
{
    std::string header = bigendian(static_cast<std::uint32_t>(width)) +
                         bigendian(static_cast<std::uint32_t>(rows.size()));
    header += static_cast<char>(form.depth);
    header += static_cast<char>(form.colourtype);
    header += std::string(2, '\0');
    header += static_cast<char>(form.interlaced ? 1 : 0);
    std::string png = "\x89PNG\r\n\x1a\n" + pngchunk("IHDR", header);
    png += form.before;
    if (!form.palette.empty()) {
        std::string entries;
        for (const std::uint32_t shade : form.palette)
            entries += bigendian(shade).substr(1);
        png += pngchunk("PLTE", entries);
    }
    png += form.afterpalette;
    return png + pngchunk("IDAT", zlibstored(filtered(width, rows, form))) + pngchunk("IEND", "");
}

// Palette indices, hex digits, as a packed row of depth bits a pixel.
inline std::string indexrow(const std::string &digits, int depth)
{
    std::string row((digits.size() * static_cast<std::size_t>(depth) + 7) / 8, '\0');
    for (std::size_t x = 0; x < digits.size(); ++x) {
        const unsigned int value =
            static_cast<unsigned int>(std::stoi(digits.substr(x, 1), nullptr, 16));
        const std::size_t bit = x * static_cast<std::size_t>(depth);
        if (depth == 8)
            row[x] = static_cast<char>(value);
        else
            row[bit / 8] = static_cast<char>(static_cast<unsigned char>(row[bit / 8]) |
                                             value << (8 - depth - bit % 8));
    }
    return row;
}

// Colours, 0xAARRGGBB a pixel, as a packed row of the colour type and depth (8 or 16):
// the samples that it has, each 16-bit one the 8-bit value twice; a grey sample is
// the red one.
inline std::string colourrow(const std::vector<std::uint32_t> &pixels, int colourtype, int depth)
{
    std::string row;
    for (const std::uint32_t pixel : pixels) {
        const unsigned int alpha = pixel >> 24, red = pixel >> 16 & 0xFF, green = pixel >> 8 & 0xFF,
                           blue = pixel & 0xFF;
        std::vector<unsigned int> samples(1, red);
        if (colourtype != 0 && colourtype != 4) {
            samples.push_back(green);
            samples.push_back(blue);
        }
        if (colourtype == 4 || colourtype == 6)
            samples.push_back(alpha);
        for (const unsigned int sample : samples)
            row += std::string(static_cast<std::size_t>(depth / 8), static_cast<char>(sample));
    }
    return row;
}

// A true-colour bitmap of rows of colours (0xAARRGGBB, top row first): bits 16, 24 or
// 32 a pixel, bit fields masks (red, green, blue, alpha) where compression is 3 or 6,
// after an information header of infosize bytes (the masks inside one of 52 or more).
// 16-bit pixels without bit fields are 5 bits a colour; 32-bit ones a byte each,
// alpha in the top byte where the masks say so.
inline std::string makecolourbitmap(int width, const std::vector<std::vector<std::uint32_t>> &rows,
                                    int bits, std::uint32_t compression = 0,
                                    const std::vector<std::uint32_t> &masks = {},
                                    std::uint32_t infosize = 40)
{
    // The masks given, or the depth's own.
    std::uint32_t m[4] = {0xff0000, 0xff00, 0xff, 0};
    if (bits == 16) {
        m[0] = 0x7c00;
        m[1] = 0x03e0;
        m[2] = 0x001f;
    }
    for (std::size_t i = 0; i < masks.size() && i < 4; ++i)
        m[i] = masks[i];
    const auto place = [](std::uint32_t channel, std::uint32_t mask) {
        if (mask == 0)
            return std::uint32_t{0};
        int shift = 0;
        while ((mask >> shift & 1) == 0)
            ++shift;
        const std::uint32_t most = mask >> shift;
        return (channel * most + 127) / 255 << shift;
    };
    std::string data;
    for (std::size_t r = rows.size(); r-- > 0;) {
        std::string row;
        for (const std::uint32_t pixel : rows[r]) {
            std::uint32_t value = 0;
            if (bits == 24) {
                value = pixel & 0xFFFFFF;
            } else {
                value = place(pixel >> 16 & 0xFF, m[0]) | place(pixel >> 8 & 0xFF, m[1]) |
                        place(pixel & 0xFF, m[2]) | place(pixel >> 24, m[3]);
            }
            for (int byte = 0; byte < bits / 8; ++byte)
                row += static_cast<char>(value >> (8 * byte) & 0xFF);
        }
        row.resize((row.size() + 3) / 4 * 4, '\0');
        data += row;
    }
    const bool fields = compression == 3 || compression == 6;
    const std::size_t maskbytes = fields && infosize < 52 ? (compression == 6 ? 16 : 12) : 0;
    const std::size_t offset = 14 + infosize + maskbytes;
    std::string bitmap(offset, '\0');
    bitmap[0] = 'B';
    bitmap[1] = 'M';
    setfield(bitmap, 2, static_cast<std::uint32_t>(offset + data.size()));
    setfield(bitmap, 10, static_cast<std::uint32_t>(offset));
    setfield(bitmap, 14, infosize);
    setfield(bitmap, 18, static_cast<std::uint32_t>(width));
    setfield(bitmap, 22, static_cast<std::uint32_t>(rows.size()));
    setfield(bitmap, 26, 1, 2);
    setfield(bitmap, 28, static_cast<std::uint32_t>(bits), 2);
    setfield(bitmap, 30, compression);
    if (fields)
        for (std::size_t i = 0; i < (infosize >= 56 || compression == 6 ? 4U : 3U); ++i)
            setfield(bitmap, 54 + 4 * i, m[i]);
    return bitmap + data;
}

#endif
