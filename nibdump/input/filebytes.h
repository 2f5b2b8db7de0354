// nibdump: where a decoder takes a file's bytes from: the file as it is read, the file
// again by positioned reads, or its bytes kept in memory.
#ifndef NIBDUMP_INPUT_FILEBYTES_H
#define NIBDUMP_INPUT_FILEBYTES_H

#include "bytesource.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Where a decoder takes the file's bytes from, in order from its start.
class filebytes {
  public:
    filebytes() = default;
    filebytes(const filebytes &) = delete;
    filebytes &operator=(const filebytes &) = delete;
    virtual ~filebytes() = default;
    // Reads count bytes into to; false if the file ends first, or a read fails.
    virtual bool read(unsigned char *to, std::size_t count) = 0;
    // Reads at most count bytes into to, as many as there are: fewer only at the file's
    // end or where a read fails. A file whose bytes come only in whole reads gives none
    // of a read that the end cuts short.
    virtual std::size_t readsome(unsigned char *to, std::size_t count)
    {
        return read(to, count) ? count : 0;
    }
    // True if a read failed, rather than the file ending.
    virtual bool failed() const { return false; }
    // True once a read found the file's end before the bytes asked for.
    bool ended() const { return endreached; }
    // What was found broken in bytes that were not handed on, or empty.
    virtual std::string fault() const { return ""; }

  protected:
    bool endreached = false;
};

// The bytes as source gives them from where it stands, each kept in kept where that
// is given, so that they can be read again from memory.
class keptbytes : public filebytes {
  public:
    keptbytes(bytesource &source, std::vector<unsigned char> *kept) : source(source), kept(kept) {}
    bool read(unsigned char *to, std::size_t count) override;
    std::size_t readsome(unsigned char *to, std::size_t count) override;
    bool failed() const override { return source.readfailed(); }

  private:
    bytesource &source;
    std::vector<unsigned char> *kept;
};

// The bytes of a file of known size, read by source from its start with positioned
// reads, a block at a time.
class positionedbytes : public filebytes {
  public:
    explicit positionedbytes(bytesource &source, std::uint64_t size)
        : source(source), size(size), block(blocksize)
    {
    }
    bool read(unsigned char *to, std::size_t count) override;
    std::size_t readsome(unsigned char *to, std::size_t count) override;
    bool failed() const override { return source.readfailed(); }

  private:
    static constexpr std::size_t blocksize = std::size_t{64} * 1024;
    bytesource &source;
    const std::uint64_t size;
    readblock block;
    const unsigned char *bytes = nullptr; // where the last block read landed
    std::uint64_t blockstart = 0;
    std::size_t next = 0, end = 0; // the bytes at hand in the block
};

// Bytes held in memory.
class memorybytes : public filebytes {
  public:
    explicit memorybytes(const std::vector<unsigned char> &held) : held(held) {}
    bool read(unsigned char *to, std::size_t count) override;
    std::size_t readsome(unsigned char *to, std::size_t count) override;

  private:
    const std::vector<unsigned char> &held;
    std::size_t next = 0;
};

#endif
