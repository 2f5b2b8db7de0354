// nibdump tests: GIF files built in memory: a screen and its colour table, images with
// their rectangles, tables, transparent indices, disposals and delays, and the loop
// count; pixels compressed with literal codes only.
#ifndef TESTSUPPORT_TESTGIF_H
#define TESTSUPPORT_TESTGIF_H

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

// The two bytes of value, low byte first.
inline std::string littleendian16(unsigned int value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF)};
}

// A colour table of 0xRRGGBB entries, padded with black to 2^size entries; its size
// field (size - 1) into field.
inline std::string gifcolours(std::vector<std::uint32_t> colours, unsigned int &field)
{
    unsigned int size = 1;
    while ((1U << size) < colours.size())
        ++size;
    colours.resize(std::size_t{1} << size, 0);
    field = size - 1;
    std::string table;
    for (const std::uint32_t shade : colours)
        table += {static_cast<char>(shade >> 16 & 0xFF), static_cast<char>(shade >> 8 & 0xFF),
                  static_cast<char>(shade & 0xFF)};
    return table;
}

// The LZW data of indices (each below 256): minimum code size 8, 9-bit codes, a clear
// code before every 254 literals so that the codes never widen, then the end code; in
// sub-blocks of at most 255 bytes.
inline std::string giflzw(const std::vector<unsigned char> &indices)
{
    std::vector<unsigned int> codes = {256};
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (i > 0 && i % 254 == 0)
            codes.push_back(256);
        codes.push_back(indices[i]);
    }
    codes.push_back(257);
    std::string packed;
    std::uint32_t bits = 0;
    unsigned int count = 0;
    for (const unsigned int code : codes) {
        bits |= code << count;
        count += 9;
        for (; count >= 8; count -= 8, bits >>= 8)
            packed += static_cast<char>(bits & 0xFF);
    }
    if (count > 0)
        packed += static_cast<char>(bits & 0xFF);
    std::string data(1, '\x08');
    for (std::size_t at = 0; at < packed.size(); at += 255) {
        const std::string block = packed.substr(at, 255);
        data += static_cast<char>(block.size()) + block;
    }
    return data + '\0';
}

// An image of a GIF file built here.
struct gifpicture {
    unsigned int left = 0, top = 0, width = 0, height = 0;
    std::string indices;                // hex digits, row after row as shown, top row first
    std::vector<std::uint32_t> colours; // its own table; none if empty
    int transparent = -1;
    unsigned int disposal = 0; // 1 keep, 2 background, 3 previous
    unsigned int delay = 0;    // hundredths of a second
    bool interlaced = false;   // rows stored in the four passes' order
    bool control = true;       // with a graphic control extension
};

// An image of width x height pixels of indices (hex digits, row after row) at left,
// top on the screen; its other fields as gifpicture has them.
inline gifpicture placedimage(unsigned int left, unsigned int top, unsigned int width,
                              unsigned int height, const std::string &indices)
{
    gifpicture image;
    image.left = left;
    image.top = top;
    image.width = width;
    image.height = height;
    image.indices = indices;
    return image;
}

// A GIF file of a screen of width x height with the global table colours (none if
// empty), its images, and a NETSCAPE2.0 loop count where loops is not negative.
inline std::string makegif(unsigned int width, unsigned int height,
                           const std::vector<std::uint32_t> &colours,
                           const std::vector<gifpicture> &images, int loops = -1)
{
    unsigned int field = 0;
    const std::string table = colours.empty() ? "" : gifcolours(colours, field);
    std::string gif = "GIF89a" + littleendian16(width) + littleendian16(height) +
                      static_cast<char>((colours.empty() ? 0 : 0x80) | 0x70 | field) +
                      std::string(2, '\0') + table;
    if (loops >= 0)
        gif += "\x21\xff\x0bNETSCAPE2.0\x03\x01" +
               littleendian16(static_cast<unsigned int>(loops)) + '\0';
    for (const gifpicture &image : images) {
        if (image.control)
            gif += std::string("\x21\xf9\x04", 3) +
                   static_cast<char>(image.disposal << 2 | (image.transparent >= 0 ? 1 : 0)) +
                   littleendian16(image.delay) +
                   static_cast<char>(image.transparent >= 0 ? image.transparent : 0) + '\0';
        unsigned int localfield = 0;
        const std::string local =
            image.colours.empty() ? "" : gifcolours(image.colours, localfield);
        gif += ',' + littleendian16(image.left) + littleendian16(image.top) +
               littleendian16(image.width) + littleendian16(image.height) +
               static_cast<char>((local.empty() ? 0 : 0x80 | localfield) |
                                 (image.interlaced ? 0x40 : 0)) +
               local;
        std::vector<unsigned char> stored;
        const auto rowof = [&](unsigned int y) {
            return image.indices.substr(std::size_t{y} * image.width, image.width);
        };
        std::vector<unsigned int> order;
        if (image.interlaced) {
            for (const auto &[start, step] : {std::pair{0U, 8U}, {4U, 8U}, {2U, 4U}, {1U, 2U}})
                for (unsigned int y = start; y < image.height; y += step)
                    order.push_back(y);
        } else {
            for (unsigned int y = 0; y < image.height; ++y)
                order.push_back(y);
        }
        for (const unsigned int y : order) {
            const std::string row = rowof(y);
            std::transform(row.begin(), row.end(), std::back_inserter(stored), [](char digit) {
                return static_cast<unsigned char>(std::stoi(std::string(1, digit), nullptr, 16));
            });
        }
        gif += giflzw(stored);
    }
    return gif + ';';
}

#endif
