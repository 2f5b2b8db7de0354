// nibdump: the pixels of a 4-bit BMP as a C initialiser.
#ifndef NIBDUMP_H
#define NIBDUMP_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// ---- the text file (outstream.cpp) ----

// Text gathered in a block of blocksize bytes (at least minimumblock) and written
// whole to a file opened in text mode, so that each line feed is stored the way the
// platform stores it. A failed write is remembered and ends writing.
class outstream {
  public:
    // The programs' block; tests and fuzzing choose small ones.
    static const std::size_t defaultblocksize = std::size_t{1024} * 1024;
    static const std::size_t minimumblock = 64; // room is never asked for more

    explicit outstream(std::FILE *file, std::size_t blocksize = defaultblocksize)
        : file(file), buffer(new char[blocksize]), next(buffer.get()), end(next + blocksize)
    {
    }
    outstream(const outstream &) = delete;
    outstream &operator=(const outstream &) = delete;

    // Space for want bytes (no more than minimumblock) after the text gathered so far;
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
    // The bytes come from malloc, calloc or realloc: a buffer of zeros costs no memory
    // until it is written, and a growing one need not be copied.
    struct release {
        void operator()(unsigned char *bytes) const { std::free(bytes); }
    };

    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t rowstride = 0;
    std::unique_ptr<unsigned char, release> bytes;
    std::size_t size = 0; // bytes held, from the start of the pixel array
};

// Bytes from the start of the pixel array up to the last pixel byte of the top row:
// all that the picture's pixels take. None for a width or height of 0 or less.
std::uint64_t picturebytes(std::int32_t width, std::int32_t height, std::int32_t rowstride);

// "#define WIDTH", "#define HEIGHT" and the initialiser's opening line.
void writepreamble(outstream &textfile, std::int32_t width, std::int32_t height);

// The entries of a picture's pixels, fed its 4-bit rows top row first: each pixel
// inverted (15 - p), two to an entry "0x%c%c," with no break between rows, a line
// feed after every eighth entry of the array. Rows may come in pieces of any size.
class pixelentries {
  public:
    pixelentries(outstream &textfile, std::int32_t width);

    // The next count bytes of the rows, (width + 1) / 2 bytes a row, the left pixel
    // of each byte in its high nibble; an odd width ignores a row's last low nibble.
    void put(const unsigned char *rows, std::size_t count);
    // After the last row: an odd number of pixels ends with an entry whose missing
    // pixel counts as index 0.
    void finish();

  private:
    void putbytes(const unsigned char *bytes, std::size_t count);
    void putone(unsigned char byte);
    void putshifted(const unsigned char *bytes, std::size_t count);

    outstream &textfile;
    const std::size_t rowbytes;
    const bool oddwidth;
    std::size_t rowleft;   // bytes of the current row still to come
    bool carrying = false; // a pixel waits for its pair, after an odd row
    unsigned int carry = 0;
    int linecount = 0; // entries on the current line, 0 to 7
};

// Every pixel of the buffer as pixelentries writes them. Writes no entry unless the
// buffer holds all that the picture takes.
void writebitmap(outstream &textfile, const pixelbuffer &pixels);

// The line that closes the initialiser.
void writeclosing(outstream &textfile);

// ---- the bitmap's bytes (source.cpp) ----

// The bitmap's bytes, read from the file blocksize bytes at a time. A failed read
// ends the bytes as the end of the file does, and is remembered.
class bytesource {
  public:
    // The programs' block; tests and fuzzing choose small ones.
    static constexpr std::size_t defaultblocksize = std::size_t{256} * 1024;

    explicit bytesource(std::FILE *file, std::size_t blocksize = defaultblocksize)
        : file(file), blocksize(blocksize), block(new unsigned char[blocksize])
    {
    }

    // The next byte, or -1 at the end of the file.
    int get()
    {
        if (next == end && !fill())
            return -1;
        return block[next++];
    }
    // Points bytes at the next of them, as many as are at hand up to want, and takes
    // them; none at the end of the file.
    std::size_t take(const unsigned char *&bytes, std::size_t want);
    // Reads up to count bytes into to, those at hand first, the rest straight from
    // the file; fewer only at the end of the file.
    std::size_t read(unsigned char *to, std::size_t count);
    // Drops count bytes; false if the file ends first.
    bool skip(std::uint64_t count);
    // Reads count bytes from offset on into to by readat, for a file whose size is
    // known; false, remembered as a failed read, unless all of them were read.
    bool readat(std::uint64_t offset, unsigned char *to, std::size_t count);
    bool readfailed() const { return failed; }
    std::size_t blockbytes() const { return blocksize; }

  private:
    bool fill();

    std::FILE *file;
    const std::size_t blocksize;
    std::unique_ptr<unsigned char[]> block;
    std::size_t next = 0; // the bytes at hand are those from next up to end
    std::size_t end = 0;
    bool failed = false;
};

// ---- the bitmap reader ----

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
    std::uint32_t compression;  // bytes 30..33: 0 none, 1 RLE8, 2 RLE4
};

// (header.cpp) The bytes of the headers that are read: the information header's size
// at 14..17, then the rest of the information header, counting at most 40 of it.
std::size_t headerlength(std::uint32_t infosize);

// Reads the headers into bmpheader, the bytes beyond them left as they were; false if
// the file ends inside them or a read fails.
bool readheader(bytesource &source, headerbytes &bmpheader);

bitmapheader decodeheader(const headerbytes &bmpheader);

// Why the pixels can't be converted, in a few words with the number found ("24 bits
// per pixel"), or empty for the forms that convert: 1, 2, 4 or 8 bits uncompressed,
// 8 bits RLE8, 4 bits RLE4.
std::string unsupportedformat(const bitmapheader &header);

// True for a width of 0 or more and a height that counts rows either way; a
// compressed picture of at most 2^28 pixels, since a few bytes of it can claim any size.
bool supportedsize(const bitmapheader &header);

// Bytes per row of the 4-bit pixel buffer: those that width 4-bit pixels take, raised
// to a multiple of 4.
std::int32_t computestride(std::int32_t width);

// The first pixel in reading order (top row first, left to right, counted from 0)
// whose palette index is 16 or more.
struct strayindex {
    bool found = false;
    unsigned int index = 0;
    std::int64_t x = 0, y = 0;

    // Keeps the pixel at x, y if it comes before the one kept.
    void note(unsigned int pixel, std::int64_t column, std::int64_t row)
    {
        if (found && (row > y || (row == y && column >= x)))
            return;
        found = true;
        index = pixel;
        x = column;
        y = row;
    }
};

enum class capture {
    complete,   // all that the picture takes is held, or is there to be streamed
    incomplete, // the file does not hold it all
    nomemory,   // the pixel buffer could not be allocated
};

// Uncompressed rows as the file stores them: rows bottom row first (top row first if
// topdown), stride bytes apart, each width pixels of bits bits packed from the highest
// bits of a byte on, then fill.
struct storedrows {
    std::uint64_t offset = 0; // of the pixel array, from the file's start
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    unsigned int bits = 4;
    bool topdown = false;

    std::uint64_t stride() const { return (width * bits + 31) / 32 * 4; }
    // The bytes of a row that hold pixels.
    std::uint64_t rowbytes() const { return (width * bits + 7) / 8; }
    // Bytes from the pixel array's start to the last pixel byte of the last row stored.
    std::uint64_t needed() const { return height == 0 ? 0 : (height - 1) * stride() + rowbytes(); }
};

// A bitmap whose checks have passed: its pixels held whole in pixels (RLE data, or a
// file whose size is not known, as a pipe), or, where streamed, its uncompressed rows
// left in the file, to be read as the text is written. pixels gives the picture's
// width and height either way.
struct picture {
    pixelbuffer pixels;
    bool streamed = false;
    storedrows rows;
};

// (reader.cpp) Takes the pixel array, which follows the headers at the offset that
// they state, into bitmap: uncompressed rows in a file of known size, knownsize, are
// streamed; other pixels are read into the buffer as 4-bit rows, bottom row first,
// whatever form the file stores them in. Notes in stray the first pixel whose index is
// 16 or more. Reads no byte that the picture does not need. Where the size is not
// known (-1) the buffer of uncompressed rows grows as bytes arrive, so memory never
// exceeds what the file holds.
capture capturepixels(bytesource &source, const bitmapheader &header, std::int64_t knownsize,
                      picture &bitmap, strayindex &stray);

// Reads a whole bitmap from source, the file from its start, into bitmap, checking in
// turn the headers, the form, the size, the pixel data and the colours; the line that
// refuses it, or empty if it converts. A failed read refuses it as such.
std::string readbitmap(bytesource &source, std::int64_t knownsize, picture &bitmap);

// The line that refuses a bitmap whose read failed.
extern const char *const readerror;

// Writes the entries of every pixel of a bitmap that readbitmap took, reading the rows
// of a streamed one from source; false if a read fails on the way.
bool writeentries(outstream &textfile, bytesource &source, const picture &bitmap);

// ---- inside the reader: the depths of stored rows (depths.cpp), stored rows streamed
// (rows.cpp) or held (heldrows.cpp), and RLE data (rle.cpp) ----

// (depths.cpp) Turns count bytes of a stored row of some depth, from its byte first
// on, into the 4-bit row at row. In a byte the leftmost pixel holds the highest bits.
using rowconverter = void (*)(const unsigned char *stored, std::size_t first, std::size_t count,
                              unsigned char *row);

// The converter of rows of bits bits a pixel: 1, 2, 4 or 8.
rowconverter converterfor(unsigned int bits);

// The 4-bit row bytes that the first stored bytes of a row of bits bits turn into.
std::uint64_t fourbitbytes(std::uint64_t stored, unsigned int bits);

// Notes in stray the first index of 16 or more among count 8-bit pixels of row y,
// from column first on.
void checkindices(const unsigned char *stored, std::size_t first, std::size_t count, std::int64_t y,
                  strayindex &stray);

// (rows.cpp) Uncompressed rows in a file of known size, read top row first with
// positioned reads of a block at a time, from the pixel array's end backwards when
// the bottom row is stored first. checkstreamed notes the first index of 16 or more
// of 8-bit rows (the other depths can't hold one), incomplete if a read fails;
// streamrows writes every pixel's entry, false if a read fails.
capture checkstreamed(bytesource &source, const storedrows &rows, strayindex &stray);
bool streamrows(bytesource &source, const storedrows &rows, pixelentries &entries);

// (heldrows.cpp) Uncompressed rows from a file whose size is not known, read as they
// come into the 4-bit pixel buffer; rows of 4 bits a pixel stored bottom row first,
// which are the pixel buffer as it is, straight into it.
capture readfourbitrows(bytesource &source, pixelbuffer &pixels);
capture readrows(bytesource &source, const storedrows &rows, pixelbuffer &pixels,
                 strayindex &stray);

// RLE8 and RLE4 data decoded into a pixel buffer of zeros; pixels that a code puts
// outside the picture are dropped, and those it skips stay index 0.
capture decoderle8(bytesource &source, pixelbuffer &pixels, strayindex &stray);
capture decoderle4(bytesource &source, pixelbuffer &pixels);

// ---- answers and the end of a run (files.cpp), the files they name and the console
// (posixfiles.cpp, windowsfiles.cpp) ----

// The answers typed at the prompts, a character at a time; text that a reading took
// from the stream but did not use is read again first.
class answerreader {
  public:
    explicit answerreader(std::FILE *answers) : answers(answers) {}

    // The next character 0..255, or EOF.
    int get()
    {
        if (next < pending.size())
            return static_cast<unsigned char>(pending[next++]);
        return std::getc(answers);
    }
    // text to be read before what follows.
    void putback(const std::string &text)
    {
        pending = text + pending.substr(next);
        next = 0;
    }
    // Reads up to and including the next line end.
    void skipline();

  private:
    std::FILE *answers;
    std::string pending;
    std::size_t next = 0;
};

// One answer; empty at the end of input. A word up to white space, which stays unread;
// or, when the answer starts with a double quote and its line holds another, the text
// between the two, blanks included, unless the word as typed names a file that exists
// (told by exists). What follows a closing quote stays unread.
std::string readname(answerreader &answers, bool (*exists)(const std::string &));

// True if name is valid UTF-8 holding a byte above 127. On Windows such a name, when
// the answers don't come from the console, is taken as UTF-8.
bool readsasutf8(const std::string &name);

// True if a program's console window closes as it ends, before its user has read the
// last line: it is the console's only process, and standard input is that console.
bool waitsbeforeclosing(unsigned long consoleprocesses, bool inputisconsole);

// Ends the run with exit status 0. If its console window closes as it ends, the run
// first prints "Press Enter to close this window." and waits for a line or the end of
// the answers.
int endrun(answerreader &answers);

// True if a file, folder or device of that name exists.
bool nameexists(const std::string &name);

// True if name holds a NUL byte. Such a name names no file: it opens nothing and
// exists nowhere, where a system call would take it cut short at the NUL.
bool holdsnul(const std::string &name);

// Makes an allocation that fails end the run where it fails: the line "Not enough
// memory", then the end that endrun gives it with answers. It is the new handler, so
// that no exception, which needs memory of its own, is thrown.
void endrunwhenoutofmemory(answerreader &answers);

// file, as an open function gave it; if the open failed for want of memory, that ends
// the run as a failed allocation does.
std::FILE *memorychecked(std::FILE *file);

// True if the console window closes as the program ends (see waitsbeforeclosing);
// never on POSIX systems.
bool consolewindowofitsown();

// The named file opened for binary reading; null if it can't be, or names a folder.
// Devices and pipes are files too. On Windows a name holds the characters typed at
// the console, in its code page; answers from a file or a pipe are taken as UTF-8 if
// they read as such (readsasutf8), else in the ANSI code page.
std::FILE *openbitmap(const std::string &name);

// The named file created or emptied, opened for writing in the platform's text mode;
// null if it can't be.
std::FILE *opentext(const std::string &name);

// Empties a text file open for writing, what it holds written or not; false for one
// that can't be emptied, as a pipe or a device.
bool emptytext(std::FILE *file);

// True if name is the file already open as opened: the same file by any path or link.
// False when either has no file identity, as a device or a pipe.
bool samefile(std::FILE *opened, const std::string &name);

// The size in bytes of a regular file; -1 for a stream that can't tell, such as a pipe.
std::int64_t knownsize(std::FILE *file);

// Reads count bytes of a file whose size is known (knownsize), from offset on, into to,
// whatever has been read from it before; false unless all of them were read. Once it
// has been called, the file is read no other way.
bool readat(std::FILE *file, std::uint64_t offset, unsigned char *to, std::size_t count);

#ifdef _WIN32
// The name by which Windows opens a file whose full name is too long for the plain
// file functions (MAX_PATH): the full name after "\\?\", or after "\\?\UNC\" for a
// "\\server\share" name; shorter names unchanged. extendedname prefixes a full name.
std::wstring longname(const std::wstring &name);
std::wstring extendedname(const std::wstring &fullname);
#endif

#endif
