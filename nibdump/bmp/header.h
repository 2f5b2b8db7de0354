// nibdump: the bitmap's headers, their fields, the checks of its form and size, and
// the rows it stores, 4-byte aligned.
#ifndef NIBDUMP_BMP_HEADER_H
#define NIBDUMP_BMP_HEADER_H

#include "nibdump/input/bytesource.h"
#include "nibdump/picture/picture.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The headers as far as the reader uses them: the 14-byte file header and at most 40
// bytes of the information header.
const std::size_t headersize = 54;
using headerbytes = std::array<unsigned char, headersize>;

// The header fields that the conversion reads, each little-endian in the file. An
// OS/2 1.x header (12 bytes) holds 16-bit width, height and depth at 18, 20 and 24;
// one of 16 to 39 bytes holds the fields of the Windows layout that it reaches.
struct bitmapheader {
    std::int32_t offset;    // bytes 10..13: where the pixel array starts
    std::uint32_t infosize; // bytes 14..17: the information header's size
    std::int32_t width;     // bytes 18..21
    std::int32_t height;    // bytes 22..25: rows, bottom row stored first; top first if negative
    std::uint16_t bitsperpixel; // bytes 28..29
    std::uint32_t compression;  // bytes 30..33: 0 none, 1 RLE8, 2 RLE4, 3 and 6 bit fields
    std::uint32_t coloursused;  // bytes 46..49: the colour table's entries; 0: 2^bits
};

// The bytes of the headers that are read: the information header's size at 14..17,
// then the rest of the information header, counting at most 40 of it.
std::size_t headerlength(std::uint32_t infosize);

enum class headerread {
    complete,
    notbmp,     // the file does not start with "BM"
    incomplete, // the file ends inside the headers, or a read fails
};

// Reads the headers into bmpheader, the bytes beyond them left as they were.
headerread readheader(bytesource &source, headerbytes &bmpheader);

bitmapheader decodeheader(const headerbytes &bmpheader);

// Why the pixels can't be converted, in a few words with the number found ("64 bits
// per pixel"), or empty for the forms that convert: 1, 2, 4 or 8 bits uncompressed,
// 8 bits RLE8, 4 bits RLE4; 16, 24 or 32 bits uncompressed, 16 or 32 with bit fields.
std::string unsupportedformat(const bitmapheader &header);

// True for pixels of colours rather than palette indices: 16, 24 or 32 bits.
bool truecolour(const bitmapheader &header);

// True for a width of 0 or more and a height that counts rows either way; a
// compressed picture of at most 2^28 pixels, since a few bytes of it can claim any size.
bool supportedsize(const bitmapheader &header);

// Bytes per stored row of width pixels of bits bits: those that the pixels take,
// raised to a multiple of 4.
constexpr std::uint64_t stridefor(std::uint64_t width, unsigned int bits)
{
    return (width * bits + 31) / 32 * 4;
}

// Uncompressed rows as the file stores them: rows bottom row first (top row first if
// topdown), stride bytes apart, each width pixels of bits bits packed from the highest
// bits of a byte on, then fill.
struct storedrows {
    std::uint64_t offset = 0; // of the pixel array, from the file's start
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    unsigned int bits = 4;
    bool topdown = false;

    std::uint64_t stride() const { return stridefor(width, bits); }
    std::uint64_t rowbytes() const { return rowbytesfor(width, bits); }
    // Bytes from the pixel array's start to the last pixel byte of the last row stored.
    std::uint64_t needed() const { return height == 0 ? 0 : (height - 1) * stride() + rowbytes(); }
};

#endif
