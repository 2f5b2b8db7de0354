// nibdump tests: 4-bit bitmaps built in memory.
#ifndef NIBDUMP_TESTBITMAP_H
#define NIBDUMP_TESTBITMAP_H

#include "scratch.h"

#include <cstdint>
#include <string>
#include <vector>

// The fill nibbles and bytes of the rows built here: they would show as 0x44 if read.
const unsigned char testfill = 0xBB;

// A pixel array as a bitmap stores it: rows bottom row first, each width pixels (hex
// digits of palette indices, given top row first) packed two to a byte, left pixel
// high, then fill up to a multiple of four bytes.
inline std::string storedrows(int width, const std::vector<std::string> &toprowfirst)
{
    const std::size_t stride = 4 * ((static_cast<std::size_t>(width) + 7) / 8);
    std::string stored;
    for (auto row = toprowfirst.rbegin(); row != toprowfirst.rend(); ++row) {
        std::vector<unsigned char> bytes(stride, testfill);
        for (std::size_t x = 0; x < row->size(); ++x) {
            const int pixel = std::stoi(row->substr(x, 1), nullptr, 16);
            unsigned char &byte = bytes[x / 2];
            byte = x % 2 == 0 ? static_cast<unsigned char>(pixel << 4 | (byte & 0x0F))
                              : static_cast<unsigned char>((byte & 0xF0) | pixel);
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

// A whole 4-bit bitmap file: the 14-byte file header, a 40-byte information header,
// a 16-colour table, so the pixel array starts at 118, then the stored rows.
inline std::string makebitmap(int width, const std::vector<std::string> &toprowfirst)
{
    const std::string rows = storedrows(width, toprowfirst);
    std::string bitmap(118, '\0');
    bitmap[0] = 'B';
    bitmap[1] = 'M';
    setfield(bitmap, 2, static_cast<std::uint32_t>(118 + rows.size())); // file size
    setfield(bitmap, 10, 118);                                          // pixel array
    setfield(bitmap, 14, 40);                                           // information header
    setfield(bitmap, 18, static_cast<std::uint32_t>(width));
    setfield(bitmap, 22, static_cast<std::uint32_t>(toprowfirst.size()));
    setfield(bitmap, 26, 1, 2); // planes
    setfield(bitmap, 28, 4, 2); // bits per pixel
    setfield(bitmap, 34, static_cast<std::uint32_t>(rows.size()));
    for (std::size_t colour = 0; colour < 16; ++colour) // greys
        setfield(bitmap, 54 + 4 * colour, static_cast<std::uint32_t>(colour * 0x111111));
    return bitmap + rows;
}

#endif
