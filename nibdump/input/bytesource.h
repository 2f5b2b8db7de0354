// nibdump: the picture's bytes, read a block at a time.
#ifndef NIBDUMP_INPUT_BYTESOURCE_H
#define NIBDUMP_INPUT_BYTESOURCE_H

#include "console/readplace.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

// The picture's bytes, read from the file blocksize bytes at a time. A failed read
// ends the bytes as the end of the file does, and is remembered.
class bytesource {
  public:
    // The programs' block; tests and fuzzing choose small ones.
    static constexpr std::size_t defaultblocksize = std::size_t{256} * 1024;

    explicit bytesource(std::FILE *file, std::size_t blocksize = defaultblocksize)
        : file(file), blocksize(blocksize), block(blocksize + peekmost), data(block.at(0))
    {
    }

    // The next byte, or -1 at the end of the file.
    int get()
    {
        if (next == end && !fill())
            return -1;
        return data[next++];
    }
    // Points bytes at the next of them, as many as are at hand up to want, and takes
    // them; none at the end of the file.
    std::size_t take(const unsigned char *&bytes, std::size_t want);
    // The most bytes that peek looks at.
    static constexpr std::size_t peekmost = 16;
    // Points bytes at the next bytes, want of them (at most peekmost) unless the file
    // ends first, and gives their count; takes none. For a look at a file's signature,
    // whatever the block's size.
    std::size_t peek(const unsigned char *&bytes, std::size_t want);
    // Points bytes at the bytes at hand, from the next on, and gives their count, which
    // is 0 only at the end of the file; takes none.
    std::size_t look(const unsigned char *&bytes)
    {
        if (next == end)
            fill();
        bytes = data + next;
        return end - next;
    }
    // Reads up to count bytes into to, those at hand first, the rest straight from
    // the file where they land at their readplace, through the block elsewhere; fewer
    // only at the end of the file.
    std::size_t read(unsigned char *to, std::size_t count);
    // Drops count bytes; false if the file ends first.
    bool skip(std::uint64_t count)
    {
        if (count <= end - next) { // those at hand
            next += static_cast<std::size_t>(count);
            return true;
        }
        return skipread(count);
    }
    // Reads count bytes from offset on into block, where they land at their readplace,
    // by readat, for a file whose size is known: where they landed, or null, remembered
    // as a failed read, unless all of them were read.
    const unsigned char *readinto(readblock &block, std::uint64_t offset, std::size_t count);
    bool readfailed() const { return failed; }
    std::size_t blockbytes() const { return blocksize; }
    // Bytes taken from the file's start: where the next byte stands.
    std::uint64_t position() const { return blockstart + next; }

  private:
    bool fill();
    bool skipread(std::uint64_t count);

    std::FILE *file;
    const std::size_t blocksize;
    readblock block;
    unsigned char *data;  // the block's bytes, where the last block read landed
    std::size_t next = 0; // the bytes at hand are those from next up to end
    std::size_t end = 0;
    std::uint64_t blockstart = 0; // where the block's first byte stands in the file
    bool failed = false;
};

#endif
