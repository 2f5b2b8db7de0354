// nibdump: a PNG file decoded by libspng: where its bytes come from, its header and
// palette, its rows one at a time, and the line that refuses it.
#ifndef NIBDUMP_PNG_PNGDECODER_H
#define NIBDUMP_PNG_PNGDECODER_H

#include "nibdump/bmp/bytesource.h"
#include "nibdump/rowsource.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct spng_ctx;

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

  protected:
    bool endreached = false;
};

// The bytes as source gives them, which has taken the signature already: the
// signature, then the rest of the file; each byte kept in kept too, unless it is null.
class sequentialbytes : public pngbytes {
  public:
    sequentialbytes(bytesource &source, std::vector<unsigned char> *kept)
        : source(source), kept(kept)
    {
    }
    bool read(unsigned char *to, std::size_t count) override;
    bool failed() const override { return source.readfailed(); }

  private:
    bytesource &source;
    std::vector<unsigned char> *kept;
    std::size_t signaturegiven = 0;
};

// The bytes of a file of known size, read by source from its start with positioned
// reads, a block at a time.
class positionedbytes : public pngbytes {
  public:
    explicit positionedbytes(bytesource &source, std::uint64_t size)
        : source(source), size(size), block(new unsigned char[blocksize])
    {
    }
    bool read(unsigned char *to, std::size_t count) override;
    bool failed() const override { return source.readfailed(); }

  private:
    static constexpr std::size_t blocksize = std::size_t{64} * 1024;
    bytesource &source;
    const std::uint64_t size;
    std::unique_ptr<unsigned char[]> block;
    std::uint64_t blockstart = 0;
    std::size_t next = 0, end = 0; // the bytes at hand in the block
};

// Bytes held in memory.
class heldbytes : public pngbytes {
  public:
    explicit heldbytes(const std::vector<unsigned char> &held) : held(held) {}
    bool read(unsigned char *to, std::size_t count) override;

  private:
    const std::vector<unsigned char> &held;
    std::size_t next = 0;
};

// The header's fields that the reading uses.
struct pngheader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    unsigned int depth = 8;      // bits a sample
    unsigned int colourtype = 0; // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    bool interlaced = false;

    // True where each pixel is an index, of a palette or of the grey ramp of its depth.
    bool indexed() const { return colourtype == 3 || (colourtype == 0 && depth <= 8); }
};

// A PNG file decoded, once, from bytes.
class pngdecoder {
  public:
    // Decodes the file that bytes give; with checked, a file whose checksums were
    // all checked before, by a first decoder: they are not checked again.
    explicit pngdecoder(pngbytes &bytes, bool checked = false);
    pngdecoder(const pngdecoder &) = delete;
    pngdecoder &operator=(const pngdecoder &) = delete;
    ~pngdecoder();

    // Reads the header into header: the line that refuses the file, or empty.
    std::string readheader(pngheader &header);
    // The palette of an indexed file, into colours.
    std::string readpalette(colourtable &colours);
    // Starts decoding rows: packed samples as stored, or with colourrows colours of 4
    // bytes a pixel.
    std::string start(bool colourrows);
    // Decodes the next row into row, of length bytes; last once it was the last.
    std::string nextrow(unsigned char *row, std::size_t length, bool &last);
    // Decodes the whole picture, interlaced or not, into image, length bytes a row.
    std::string decodeall(unsigned char *image, std::size_t length);
    // Reads the chunks after the pixels, to the end.
    std::string finish();
    // Bytes a decoded row takes.
    std::size_t rowbytes() const;

  private:
    std::string refusal(int code) const;

    spng_ctx *context;
    pngbytes &bytes;
    bool colours = false;
    std::uint32_t height = 0;
};

// The widest picture read: its rows are decoded one at a time, but each takes memory.
constexpr std::uint32_t widestpng = std::uint32_t{1} << 22;

#endif
