// nibdump tests: bitmaps built in memory.
#ifndef TESTSUPPORT_TESTBITMAP_H
#define TESTSUPPORT_TESTBITMAP_H

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The fill nibbles and bytes of the rows built here: they would show as 0x44 if read.
const unsigned char testfill = 0xBB;

// How a bitmap built here stores its pixels.
struct bitmapform {
    int bits = 4;                // per pixel: 1, 2, 4 or 8
    std::uint32_t infosize = 40; // 12: OS/2 1.x; 16 to 39: OS/2 2.x
    bool topdown = false;        // the top row stored first, under a negative height
    std::uint32_t compression = 0;
    // The colour table, 0xRRGGBB an entry, its count stated in the header where the
    // information header holds one; 2^bits greys, black first, if empty.
    std::vector<std::uint32_t> colours;
};

// The form of bits bits a pixel, with an information header of infosize bytes,
// stored top row first if topdown.
inline bitmapform formof(int bits, std::uint32_t infosize = 40, bool topdown = false)
{
    bitmapform form;
    form.bits = bits;
    form.infosize = infosize;
    form.topdown = topdown;
    return form;
}

// A pixel array as a bitmap stores it: rows bottom row first (top row first if
// topdown), each width pixels (hex digits of palette indices, given top row first)
// packed bits to a pixel, the leftmost pixel in the highest bits, then fill up to a
// multiple of four bytes. Fill bits keep the bits of testfill.
inline std::string pixelarray(int width, const std::vector<std::string> &toprowfirst, int bits = 4,
                              bool topdown = false)
{
    const std::size_t stride = 4 * ((static_cast<std::size_t>(width) * bits + 31) / 32);
    std::string stored;
    for (std::size_t r = 0; r < toprowfirst.size(); ++r) {
        const std::string &row = toprowfirst[topdown ? r : toprowfirst.size() - 1 - r];
        std::vector<unsigned char> bytes(stride, testfill);
        for (std::size_t x = 0; x < row.size(); ++x) {
            const int pixel = std::stoi(row.substr(x, 1), nullptr, 16);
            const std::size_t bit = x * bits; // from the row's first, highest bit
            const int shift = 8 - bits - static_cast<int>(bit % 8);
            const int mask = ((1 << bits) - 1) << shift;
            unsigned char &byte = bytes[bit / 8];
            byte = static_cast<unsigned char>((byte & ~mask) | pixel << shift);
        }
        stored.append(bytes.begin(), bytes.end());
    }
    return stored;
}

// Stores value little-endian in size bytes of bytes at position.
inline void setfield(std::string &bytes, std::size_t position, std::uint32_t value,
                     std::size_t size = 4)
{
    for (std::size_t i = 0; i < size; ++i)
        bytes[position + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

// A whole bitmap file around the pixel data: the 14-byte file header, the information
// header of the form, its colour table (3 bytes an entry after an OS/2 1.x header,
// else 4), then the data.
inline std::string makefile(int width, int height, const bitmapform &form, const std::string &data)
{
    const std::size_t colours =
        form.colours.empty() ? std::size_t{1} << form.bits : form.colours.size();
    const std::size_t entry = form.infosize == 12 ? 3 : 4;
    const std::size_t offset = 14 + form.infosize + colours * entry;
    std::string bitmap(offset, '\0');
    bitmap[0] = 'B';
    bitmap[1] = 'M';
    setfield(bitmap, 2, static_cast<std::uint32_t>(offset + data.size())); // file size
    setfield(bitmap, 10, static_cast<std::uint32_t>(offset));              // pixel array
    setfield(bitmap, 14, form.infosize);
    if (form.infosize == 12) {
        setfield(bitmap, 18, static_cast<std::uint32_t>(width), 2);
        setfield(bitmap, 20, static_cast<std::uint32_t>(height), 2);
        setfield(bitmap, 22, 1, 2); // planes
        setfield(bitmap, 24, static_cast<std::uint32_t>(form.bits), 2);
    } else {
        setfield(bitmap, 18, static_cast<std::uint32_t>(width));
        setfield(bitmap, 22, static_cast<std::uint32_t>(form.topdown ? -height : height));
        setfield(bitmap, 26, 1, 2); // planes
        setfield(bitmap, 28, static_cast<std::uint32_t>(form.bits), 2);
        if (form.infosize >= 20)
            setfield(bitmap, 30, form.compression);
        if (form.infosize >= 24)
            setfield(bitmap, 34, static_cast<std::uint32_t>(data.size()));
        if (form.infosize >= 36 && !form.colours.empty())
            setfield(bitmap, 46, static_cast<std::uint32_t>(colours));
    }
    for (std::size_t colour = 0; colour < colours; ++colour) // blue, green, red: as a number
        setfield(bitmap, 14 + form.infosize + entry * colour,
                 form.colours.empty()
                     ? static_cast<std::uint32_t>(colour * 255 / (colours - 1) * 0x010101)
                     : form.colours[colour],
                 entry);
    return bitmap + data;
}

// A whole uncompressed bitmap of the form, 4 bits a pixel with a 40-byte information
// header unless it says otherwise: the pixel array of a 16-colour one starts at 118.
inline std::string makebitmap(int width, const std::vector<std::string> &toprowfirst,
                              const bitmapform &form = {})
{
    return makefile(width, static_cast<int>(toprowfirst.size()), form,
                    pixelarray(width, toprowfirst, form.bits, form.topdown));
}

// A whole RLE8 (8 bits) or RLE4 (4 bits) bitmap of the encoded bytes given, and of
// the colours given (see bitmapform).
inline std::string makeencoded(int width, int height, int bits, const std::string &encoded,
                               const std::vector<std::uint32_t> &colours = {})
{
    bitmapform form;
    form.bits = bits;
    form.colours = colours;
    form.compression = bits == 8 ? 1 : 2;
    return makefile(width, height, form, encoded);
}

#endif
