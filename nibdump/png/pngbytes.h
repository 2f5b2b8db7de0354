// nibdump: where a PNG decoder takes a file's bytes from: the file as it is read, the
// file again by positioned reads, or its bytes kept in memory.
#ifndef NIBDUMP_PNG_PNGBYTES_H
#define NIBDUMP_PNG_PNGBYTES_H

#include "nibdump/input/bytesource.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The PNG file's 8 first bytes.
extern const unsigned char pngsignature[8];

// Where a decoder takes the file's bytes from, in order from its start.
class pngbytes {
  public:
    pngbytes() = default;
    pngbytes(const pngbytes &) = delete;
    pngbytes &operator=(const pngbytes &) = delete;
    virtual ~pngbytes() = default;
    // Reads count bytes into to; false if the file ends first, or a read fails.
    virtual bool read(unsigned char *to, std::size_t count) = 0;
    // True if a read failed, rather than the file ending.
    virtual bool failed() const { return false; }
    // True once a read found the file's end before the bytes asked for.
    bool ended() const { return endreached; }
    // What was found broken in bytes that were not handed on, or empty.
    virtual std::string fault() const { return ""; }

  protected:
    bool endreached = false;
};

// The bytes as source gives them, which has taken the signature already: the
// signature, then the rest of the file.
class sequentialbytes : public pngbytes {
  public:
    explicit sequentialbytes(bytesource &source) : source(source) {}
    bool read(unsigned char *to, std::size_t count) override;
    bool failed() const override { return source.readfailed(); }

  private:
    bytesource &source;
    std::size_t signaturegiven = 0;
};

// The bytes of a file of known size, read by source from its start with positioned
// reads, a block at a time.
class positionedbytes : public pngbytes {
  public:
    explicit positionedbytes(bytesource &source, std::uint64_t size)
        : source(source), size(size), block(blocksize)
    {
    }
    bool read(unsigned char *to, std::size_t count) override;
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
class memorybytes : public pngbytes {
  public:
    explicit memorybytes(const std::vector<unsigned char> &held) : held(held) {}
    bool read(unsigned char *to, std::size_t count) override;

  private:
    const std::vector<unsigned char> &held;
    std::size_t next = 0;
};

#endif
