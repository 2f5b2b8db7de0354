// nibdump: RLE8 and RLE4 data in a file of known size, decoded a row at a time: a
// first pass notes where each stored row's codes start, then the rows are decoded top
// row first from there, so that memory does not grow with the picture.
#ifndef NIBDUMP_BMP_RLEROWS_H
#define NIBDUMP_BMP_RLEROWS_H

#include "nibdump/input/bytesource.h"
#include "nibdump/picture/picture.h"
#include "pixelbuffer.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

// Where the codes of each stored row start, as the first pass finds them: for each row
// entered, bottom row first, its first code's offset in the file and the column where
// its pixels start; 8 bytes a row, of zeros that take memory only once a row is noted
// there.
class rowstarts {
  public:
    // Offsets the index can hold: files up to 32 GiB.
    static constexpr std::uint64_t mostoffset = std::uint64_t{1} << 35;

    explicit rowstarts(std::int32_t height)
        : starts(static_cast<std::uint64_t *>(
              std::calloc(static_cast<std::size_t>(height), sizeof(std::uint64_t))))
    {
    }

    // False if out of memory.
    bool held() const { return starts != nullptr; }

    void note(std::int64_t row, std::uint64_t offset, std::int64_t column, std::int64_t width);
    bool entered(std::int64_t row) const { return at(row) != 0; }
    std::uint64_t offset(std::int64_t row) const { return at(row) >> columnbits; }
    std::int64_t column(std::int64_t row) const
    {
        return static_cast<std::int64_t>(at(row) & ((std::uint64_t{1} << columnbits) - 1));
    }
    // Where the data ends: past the end of the bitmap.
    std::uint64_t end = 0;

  private:
    struct release {
        void operator()(std::uint64_t *bytes) const { std::free(bytes); }
    };

    std::uint64_t at(std::int64_t row) const { return starts.get()[row]; }

    static constexpr unsigned int columnbits = 29;  // a column up to 2^28, the widest
    std::unique_ptr<std::uint64_t, release> starts; // 0 for a row that no code enters
};

// The first pass over RLE data (RLE4 if fourbit), read from source from the pixel
// array's start on: checks every code as decoding does, noting in stray the first index
// that needs more than fitbits bits, and notes in starts where each row's codes start
// (pixels gives the picture's size). Incomplete if the data ends before the end of the
// bitmap.
capture findrows(bytesource &source, bool fourbit, const pixelbuffer &pixels, unsigned int fitbits,
                 strayindex &stray, rowstarts &starts);

// The rows of RLE data, top row first, a row a piece, held as pixels asks (4 bits a
// pixel, or 8 for RLE8 kept whole): each decoded from where its codes start, with
// positioned reads of source's file, a block of rows at a time, into one row of zeros;
// rows that no code enters are index 0. Rows held at 4 bits are decoded a byte a pixel,
// then paired up into nibbles in one go.
class rlerows : public rowsource {
  public:
    rlerows(bytesource &source, bool fourbit, pixelbuffer row, rowstarts starts);
    // False if out of memory for the row a byte a pixel.
    bool held() const;
    std::size_t next(const unsigned char *&bytes) override;
    // True if a read failed, or the data changed since the first pass.
    bool failed() const override { return readfailed; }

  private:
    bytesource &source;
    const bool fourbit;
    pixelbuffer row;     // one row, its height the picture's until the rows start
    pixelbuffer decoded; // the row a byte a pixel, for rows held at 4 bits; else none
    const rowstarts starts;
    std::int64_t rowsleft; // counts down to the bottom row, which is stored first
    std::uint64_t upper;   // where the codes of the last row entered end
    // The file's bytes from windowstart up to windowend, read at once for the rows whose
    // codes lie there, the top rows' last: as many as the source's block, landed at
    // windowbytes.
    const std::size_t windowsize;
    readblock window;
    const unsigned char *windowbytes = nullptr;
    std::uint64_t windowstart = 0, windowend = 0;
    bool readfailed = false;
};

#endif
