// The console layer: output gathered in one large block and written whole.
#ifndef CONSOLE_BLOCKWRITER_H
#define CONSOLE_BLOCKWRITER_H

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

// What else takes the bytes that a block writer writes, as they are written out.
class blockwatcher {
  public:
    blockwatcher() = default;
    blockwatcher(const blockwatcher &) = delete;
    blockwatcher &operator=(const blockwatcher &) = delete;
    virtual ~blockwatcher() = default;
    virtual void take(const unsigned char *bytes, std::size_t length) = 0;
};

// Bytes gathered in a block of blocksize bytes (at least minimumblock) and written
// whole to a file, in whatever mode it was opened, and handed to a watcher if there
// is one; with no file (null), to the watcher alone. A failed write is remembered and
// ends writing.
class blockwriter {
  public:
    static const std::size_t minimumblock = 64; // room is never asked for more

    blockwriter(std::FILE *file, std::size_t blocksize, blockwatcher *watcher = nullptr)
        : file(file), watcher(watcher), buffer(new unsigned char[blocksize]), next(buffer.get()),
          end(next + blocksize)
    {
    }
    blockwriter(const blockwriter &) = delete;
    blockwriter &operator=(const blockwriter &) = delete;

    // Space for want bytes (no more than minimumblock) after the bytes gathered so
    // far, up to limit(); commit(to) then takes the bytes written there, up to to.
    unsigned char *room(std::size_t want)
    {
        if (static_cast<std::size_t>(end - next) < want)
            drain();
        return next;
    }
    unsigned char *limit() const { return end; }
    void commit(unsigned char *to) { next = to; }
    void write(const void *bytes, std::size_t length);
    void write(const std::string &text) { write(text.data(), text.size()); }
    // Writes out what is gathered; false once any write has failed.
    bool flush();
    // The system's reason (an errno) for the first write that failed.
    int error() const { return failure; }

  private:
    void drain();

    std::FILE *file;
    blockwatcher *watcher;
    std::unique_ptr<unsigned char[]> buffer;
    unsigned char *next; // the gathered bytes are those before next
    unsigned char *const end;
    bool failed = false;
    int failure = 0;
};

#endif
