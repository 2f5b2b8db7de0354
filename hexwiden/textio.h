// hexwiden: the text layer. Array files follow the Windows text conventions on every
// platform: the file is opened in binary mode and this layer does the conventions itself.
#ifndef HEXWIDEN_TEXTIO_H
#define HEXWIDEN_TEXTIO_H

#include "console/blockwriter.h"
#include "console/readplace.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

const int endofinput = -1;

// Bytes read or written at a time by the programs. Tests and fuzzing choose small
// blocks, so that short inputs cross many block ends.
const std::size_t defaultblocksize = std::size_t{256} * 1024;

// Characters of an array file, read blocksize bytes at a time (at least 2): CR LF
// reads as LF, a lone CR stays CR, Ctrl-Z (0x1A) ends the input. A read error ends
// the input as well and is remembered.
class textreader {
  public:
    explicit textreader(std::FILE *file, std::size_t blocksize = defaultblocksize)
        : file(file), blocksize(blocksize), buffer(new unsigned char[blocksize + readstep - 1]),
          start(buffer.get()), next(start), end(next)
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
    // The character that get would give next, left unread.
    int peek()
    {
        if (next < end && *next != '\r')
            return *next;
        return peekslow();
    }
    bool readfailed() const { return failed; }
    // True if what has been read ends with a line end and blanks or tabs at most after
    // it (also when nothing has been read): the next character starts its line's text.
    bool atlinestart() const { return linestartbefore(next); }
    // True if the character that get gave last started its line's text, as atlinestart
    // was before it was read.
    bool startedline() const { return linestartbefore(next - 1); }

    // The unread bytes of the buffer as stored, count of them, none a Ctrl-Z: for a
    // scan to which a CR LF pair, like its CR and its LF, is white space.
    const unsigned char *unread(std::size_t &count) const
    {
        count = static_cast<std::size_t>(end - next);
        return next;
    }
    // Moves past count of the unread bytes.
    void skip(std::size_t count) { next += count; }
    // The unread bytes as stored, at least want of them unless the input ends first
    // (the buffer grows for them, if it must): for a look ahead that reads nothing.
    const unsigned char *ahead(std::size_t want, std::size_t &count);

    // Counts lines from here on, so that line can tell them.
    void countlines() { counting = true; }
    // The line, counted from 1, of the character that get gave last (a line end
    // belongs to the line that it ends), once countlines was called before any read.
    // Each byte is counted once, however often it is asked.
    std::uintmax_t line() const;

  private:
    static const unsigned char ctrlz = 0x1A;
    // True if the bytes read before at end with a line end and blanks or tabs at most.
    bool linestartbefore(const unsigned char *at) const
    {
        for (const unsigned char *p = at; p > start; --p)
            if (p[-1] != ' ' && p[-1] != '\t')
                return p[-1] == '\n';
        return linestart;
    }
    int getslow();
    int peekslow();
    void forgetread();
    bool fill();

    std::FILE *file;
    std::size_t blocksize;                   // the bytes the buffer holds at a time
    std::unique_ptr<unsigned char[]> buffer; // blocksize bytes, and room to place reads
    unsigned char *start;                    // the bytes held, from start up to end
    unsigned char *next;                     // the unread ones of them, from next up to end
    unsigned char *end;
    std::uint64_t position = 0; // the bytes read from the file so far
    bool ended = false;
    bool failed = false;
    bool linestart = true; // atlinestart for the bytes read before start
    bool counting = false;
    std::uintmax_t linesbefore = 0; // line ends read before start, if counting
    // What line counted last, so that it counts each byte once: the line ends of the
    // first countedto bytes from start. Forgotten with the read bytes.
    mutable std::size_t countedto = 0;
    mutable std::uintmax_t countedlines = 0;
};

// Characters into an array file: every LF is stored as CR LF, unless the file keeps
// its line feeds (a C source file whose lines end so). Bytes are gathered in
// a block of blocksize bytes (at least minimumblock) and written whole; a failed write
// is remembered and ends writing.
class textwriter {
  public:
    static constexpr char lineend[2] = {'\r', '\n'};
    static constexpr std::string_view crlf{lineend, 2};
    static const std::size_t minimumblock = blockwriter::minimumblock;

    explicit textwriter(std::FILE *file, std::size_t blocksize = defaultblocksize)
        : block(file, blocksize)
    {
    }

    // Stores every LF as it stands from here on, not as CR LF.
    void keeplinefeeds() { keepslf = true; }
    // The bytes that a line end is stored as.
    std::string_view lineending() const { return keepslf ? std::string_view("\n") : crlf; }

    void put(int c)
    {
        unsigned char *to = block.room(2);
        if (c == '\n' && !keepslf) {
            to[0] = lineend[0];
            to[1] = lineend[1];
            block.commit(to + 2);
        } else {
            to[0] = static_cast<unsigned char>(c);
            block.commit(to + 1);
        }
    }
    // Room to write bytes into as they stand, with no line-end translation: want bytes
    // at least (no more than minimumblock), its start, and its end in limit. commit(to)
    // then takes the bytes written, up to to.
    unsigned char *room(std::size_t want, unsigned char *&limit)
    {
        unsigned char *to = block.room(want);
        limit = block.limit();
        return to;
    }
    void commit(unsigned char *to) { block.commit(to); }
    // Writes what is gathered; false once any write has failed.
    bool flush() { return block.flush(); }
    // The system's reason (an errno) for the first write that failed.
    int error() const { return block.error(); }

  private:
    blockwriter block;
    bool keepslf = false;
};

#endif
