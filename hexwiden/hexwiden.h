// hexwiden: arrays of 2-bit pixels in a text file widened to arrays of 4-bit pixels.
#ifndef HEXWIDEN_H
#define HEXWIDEN_H

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

// ---- the text layer (textio.cpp) ----
// Array files follow the Windows text conventions on every platform: the file is
// opened in binary mode and this layer does the conventions itself.

const int endofinput = -1;

// Bytes read or written at a time.
const std::size_t blocksize = std::size_t{256} * 1024;

// Characters of an array file: CR LF reads as LF, a lone CR stays CR, Ctrl-Z
// (0x1A) ends the input. A read error ends the input as well and is remembered.
class textreader {
  public:
    explicit textreader(std::FILE *file)
        : file(file), buffer(new unsigned char[blocksize]), next(buffer.get()), end(next)
    {
    }
    textreader(const textreader &) = delete;
    textreader &operator=(const textreader &) = delete;

    // The next character 0..255, or endofinput.
    int get()
    {
        if (next < end && *next != '\r')
            return *next++;
        return getslow();
    }
    bool readfailed() const { return failed; }

    // The unread bytes of the buffer as stored, count of them, none a Ctrl-Z: for a
    // scan to which a CR LF pair, like its CR and its LF, is white space.
    const unsigned char *unread(std::size_t &count) const
    {
        count = static_cast<std::size_t>(end - next);
        return next;
    }
    // Moves past count of the unread bytes.
    void skip(std::size_t count) { next += count; }

  private:
    static const unsigned char ctrlz = 0x1A;
    int getslow();
    bool fill();

    std::FILE *file;
    std::unique_ptr<unsigned char[]> buffer;
    unsigned char *next; // the unread bytes of the buffer, up to end
    unsigned char *end;
    bool ended = false;
    bool failed = false;
};

// Characters into an array file: every LF is stored as CR LF. Bytes are gathered
// in a block and written whole; a failed write is remembered and ends writing.
class textwriter {
  public:
    static constexpr char lineend[2] = {'\r', '\n'};

    explicit textwriter(std::FILE *file)
        : file(file), buffer(new unsigned char[blocksize]), next(buffer.get()),
          end(next + blocksize)
    {
    }
    textwriter(const textwriter &) = delete;
    textwriter &operator=(const textwriter &) = delete;

    void put(int c)
    {
        if (end - next < 2)
            drain();
        if (c == '\n') {
            next[0] = lineend[0];
            next[1] = lineend[1];
            next += 2;
        } else {
            *next++ = static_cast<unsigned char>(c);
        }
    }
    // Room to write bytes into as they stand, with no line-end translation: want bytes
    // at least (no more than blocksize), its start, and its end in limit. commit(to)
    // then takes the bytes written, up to to.
    unsigned char *room(std::size_t want, unsigned char *&limit)
    {
        if (static_cast<std::size_t>(end - next) < want)
            drain();
        limit = end;
        return next;
    }
    void commit(unsigned char *to) { next = to; }
    // Writes what is gathered; false once any write has failed.
    bool flush();

  private:
    void drain();

    std::FILE *file;
    std::unique_ptr<unsigned char[]> buffer;
    unsigned char *next; // the gathered bytes are those before next
    unsigned char *const end;
    bool failed = false;
};

// ---- the conversion (widen.cpp) ----

// The byte whose bit pairs 7-6, 5-4, 3-2 and 1-0 each repeat bits 3, 2, 1 and 0
// of nibble; higher bits of nibble are ignored.
constexpr int expandnibble(int nibble)
{
    return (nibble & 8 ? 0xC0 : 0) + (nibble & 4 ? 0x30 : 0) + (nibble & 2 ? 0x0C : 0) +
           (nibble & 1 ? 0x03 : 0);
}

// Blank, tab, line end, vertical tab, form feed or carriage return.
constexpr bool iswhite(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// One number scanned inside an array, and the character right after it.
struct scanresult {
    bool found;          // false: no hex digit where a number should stand
    unsigned char value; // the low 8 bits of the number, when found
    int separator;       // the character that ended the scan, already read, or endofinput
};

// White space, an optional sign, an optional "0x"/"0X", then hex digits gathered
// into 32 bits (high ones shift out), "-" negating in two's complement.
scanresult scannumber(textreader &in);

// The whole pass: text outside braces copied, every number inside written as two
// entries "0x%02x, " of its expanded nibbles, high nibble first, eight to a line.
void convertpass(textreader &in, textwriter &out);

// ---- answers (files.cpp) and the files they name (posixfiles.cpp, windowsfiles.cpp) ----

// One whitespace-delimited answer of any length; empty at the end of input.
std::string readname(std::FILE *answers);

// The named file opened for binary reading; null if it can't be, or names a directory.
// On Windows a name holds the characters typed at the console, in its code page, or
// the ANSI code page's when the answers come from a file or a pipe.
std::FILE *openinput(const std::string &name);

// The named file created or emptied, opened for binary writing; null if it can't be.
std::FILE *openoutput(const std::string &name);

// True if name is the file already open as opened: the same file by any path or link.
bool samefile(std::FILE *opened, const std::string &name);

#endif
