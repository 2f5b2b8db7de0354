// nibdump: the pixels of a 4-bit BMP as a C initialiser.
#ifndef NIBDUMP_H
#define NIBDUMP_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

// ---- the text file (outstream.cpp) ----

// Text gathered in a large block and written whole to a file opened in text mode,
// so that each line feed is stored the way the platform stores it. A failed write
// is remembered and ends writing.
class outstream {
  public:
    static const std::size_t blocksize = std::size_t{1024} * 1024;

    explicit outstream(std::FILE *file)
        : file(file), buffer(new char[blocksize]), next(buffer.get()), end(next + blocksize)
    {
    }
    outstream(const outstream &) = delete;
    outstream &operator=(const outstream &) = delete;

    // Space for want bytes (no more than blocksize) after the text gathered so far;
    // commit(to) then takes the bytes written there, up to to.
    char *room(std::size_t want)
    {
        if (static_cast<std::size_t>(end - next) < want)
            drain();
        return next;
    }
    void commit(char *to) { next = to; }
    void write(const char *text, std::size_t length);
    // Writes out what is gathered; false once any write has failed.
    bool flush();

  private:
    void drain();

    std::FILE *file;
    std::unique_ptr<char[]> buffer;
    char *next; // the gathered text is the bytes before next
    char *const end;
    bool failed = false;
};

// ---- the nibble array writer (writer.cpp) ----

// The two lowercase hex digit characters of a byte.
struct hexdigits {
    char high; // of bits 7..4
    char low;  // of bits 3..0
};

constexpr char hexdigit(int nibble)
{
    return static_cast<char>(nibble <= 9 ? nibble + 0x30 : nibble + 0x57);
}

constexpr hexdigits hexconvert(unsigned char value)
{
    return {hexdigit(value >> 4), hexdigit(value & 0x0F)};
}

// The pixel array as the bitmap stores it: rows bottom row first, rowstride bytes
// apart, each row packed nibble bytes (the left pixel in the high nibble), then fill.
struct pixelbuffer {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t rowstride = 0;
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t size = 0; // bytes held, from the start of the pixel array
};

// Bytes from the start of the pixel array up to the last pixel byte of the top row:
// all that the picture's pixels take. None for a width or height of 0 or less.
std::uint64_t picturebytes(std::int32_t width, std::int32_t height, std::int32_t rowstride);

// "#define WIDTH", "#define HEIGHT" and the initialiser's opening line.
void writepreamble(outstream &textfile, std::int32_t width, std::int32_t height);

// Every pixel, top row first, inverted (15 - p), two to an entry "0x%c%c," with no
// break between rows, a line feed after every eighth entry of the array. An odd
// number of pixels ends with an entry whose missing pixel counts as index 0. Writes
// no entry unless the buffer holds all that the picture takes.
void writebitmap(outstream &textfile, const pixelbuffer &pixels);

// The line that closes the initialiser.
void writeclosing(outstream &textfile);

// ---- the bitmap reader (reader.cpp) ----

// The file header and the information header.
const std::size_t headersize = 54;
using headerbytes = std::array<unsigned char, headersize>;

// The header fields that the conversion reads, each little-endian in the file.
struct bitmapheader {
    std::int32_t filesize;      // bytes 2..5: the file's size, as the header states it
    std::int32_t offset;        // bytes 10..13: where the pixel array starts
    std::uint32_t infosize;     // bytes 14..17: the information header's size
    std::int32_t width;         // bytes 18..21
    std::int32_t height;        // bytes 22..25: rows, bottom row stored first
    std::uint16_t bitsperpixel; // bytes 28..29
    std::uint32_t compression;  // bytes 30..33: 0 for none
};

// The first 54 bytes of the file; false if it holds fewer or a read fails.
bool readheader(std::FILE *binaryfile, headerbytes &bmpheader);

bitmapheader decodeheader(const headerbytes &bmpheader);

// Bytes per stored row: those that width 4-bit pixels take, raised to a multiple of 4.
std::int32_t computestride(std::int32_t width);

// True for an information header of 40 bytes or more, 4 bits per pixel, no compression.
bool isfourbit(const bitmapheader &header);

// True if the bytes the picture takes lie inside the pixel array that the header
// states (from offset, at least 54, up to filesize) and inside the file itself,
// whose size is knownsize bytes, or not known if knownsize is negative.
bool holdspixels(const bitmapheader &header, std::int64_t knownsize);

enum class capture {
    complete,   // pixels holds all that the picture takes
    incomplete, // the file does not hold it all
    nomemory,   // the pixel buffer could not be allocated
};

// Reads the pixel array, from the header's end, into pixels: every byte of it up to
// filesize or the end of the file, none beyond rows of rowstride bytes. Where the
// file's size is not known the buffer grows as bytes arrive, so memory never
// exceeds what the file holds.
capture capturepixels(std::FILE *binaryfile, const bitmapheader &header, std::int64_t knownsize,
                      pixelbuffer &pixels);

// ---- answers (files.cpp) and the files they name (posixfiles.cpp, windowsfiles.cpp) ----

// One whitespace-delimited answer of any length; empty at the end of input.
std::string readname(std::FILE *answers);

// The named file opened for binary reading; null if it can't be, or names a directory.
// On Windows a name holds the characters typed at the console, in its code page, or
// the ANSI code page's when the answers come from a file or a pipe.
std::FILE *openbitmap(const std::string &name);

// The named file created or emptied, opened for writing in the platform's text mode;
// null if it can't be.
std::FILE *opentext(const std::string &name);

// True if name is the file already open as opened: the same file by any path or link.
bool samefile(std::FILE *opened, const std::string &name);

// The size in bytes of a regular file; -1 for a stream that can't tell, such as a pipe.
std::int64_t knownsize(std::FILE *file);

#endif
