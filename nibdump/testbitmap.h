// nibdump tests: bitmaps built in memory.
#ifndef NIBDUMP_TESTBITMAP_H
#define NIBDUMP_TESTBITMAP_H

#include "nibdump.h"
#include "scratch.h"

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
// header of the form, a colour table of 2^bits greys (3 bytes each after an OS/2 1.x
// header, else 4), then the data.
inline std::string makefile(int width, int height, const bitmapform &form, const std::string &data)
{
    const std::size_t colours = std::size_t{1} << form.bits;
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
    }
    for (std::size_t colour = 0; colour < colours; ++colour) // greys
        setfield(bitmap, 14 + form.infosize + entry * colour,
                 static_cast<std::uint32_t>(colour * 255 / (colours - 1) * 0x010101), entry);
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

// A whole RLE8 (8 bits) or RLE4 (4 bits) bitmap of the encoded bytes given.
inline std::string makeencoded(int width, int height, int bits, const std::string &encoded)
{
    bitmapform form;
    form.bits = bits;
    form.compression = bits == 8 ? 1 : 2;
    return makefile(width, height, form, encoded);
}

// The whole text file written for pixels, a block of writeblock bytes at a time:
// preamble, entries, closing.
inline std::string textfor(const pixelbuffer &pixels,
                           std::size_t writeblock = outstream::defaultblocksize)
{
    std::FILE *f = std::tmpfile();
    outstream textfile(f, writeblock);
    writepreamble(textfile, pixels.width, pixels.height);
    writebitmap(textfile, pixels);
    writeclosing(textfile);
    EXPECT_TRUE(textfile.flush());
    std::string text = contents(f);
    std::fclose(f);
    return text;
}

// The whole text file written for a bitmap that readbitmap took from source, a block
// of writeblock bytes at a time; or readerror if a read fails on the way.
inline std::string textfor(bytesource &source, const picture &bitmap,
                           std::size_t writeblock = outstream::defaultblocksize)
{
    std::FILE *f = std::tmpfile();
    outstream textfile(f, writeblock);
    writepreamble(textfile, bitmap.pixels.width, bitmap.pixels.height);
    const bool read = writeentries(textfile, source, bitmap);
    writeclosing(textfile);
    EXPECT_TRUE(textfile.flush());
    std::string text = contents(f);
    std::fclose(f);
    return read ? text : readerror;
}

// What reading a bitmap from file gives, its size taken to be knownsize (-1: not
// known, as a pipe's), read and written in blocks of the given sizes: the text written
// for it, or the line that refuses it. Closes file.
inline std::string convertstream(std::FILE *file, std::int64_t knownsize, std::size_t readblock,
                                 std::size_t writeblock = outstream::defaultblocksize)
{
    picture read;
    bytesource source(file, readblock);
    const std::string refusal = readbitmap(source, knownsize, read);
    std::string text = refusal.empty() ? textfor(source, read, writeblock) : refusal;
    std::fclose(file);
    return text;
}

// What reading bitmap from a scratch stream gives (see convertstream). Its size is
// known to the reader, which then streams uncompressed rows, or not, as from a pipe.
inline std::string convertbitmap(const std::string &bitmap, bool sizeknown, std::size_t readblock,
                                 std::size_t writeblock)
{
    return convertstream(scratch(bitmap), sizeknown ? static_cast<std::int64_t>(bitmap.size()) : -1,
                         readblock, writeblock);
}

// convertbitmap with the programs' blocks. It must give the same with small blocks,
// whose ends fall inside the headers, rows, RLE codes and entries.
inline std::string convertbitmap(const std::string &bitmap, bool sizeknown)
{
    std::string text =
        convertbitmap(bitmap, sizeknown, bytesource::defaultblocksize, outstream::defaultblocksize);
    for (const std::size_t readblock : {1, 3, 16, 61})
        EXPECT_EQ(text, convertbitmap(bitmap, sizeknown, readblock, outstream::minimumblock))
            << "read in blocks of " << readblock << " bytes";
    return text;
}

// convertbitmap from a file of known size, which must give the same as from a stream
// that can't tell its size: streamed rows and the pixel buffer alike.
inline std::string convertbitmap(const std::string &bitmap)
{
    std::string text = convertbitmap(bitmap, true);
    EXPECT_EQ(text, convertbitmap(bitmap, false)) << "size not known";
    return text;
}

#endif
