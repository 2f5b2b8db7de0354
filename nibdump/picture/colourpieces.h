// nibdump: rows of colours handed on as the pieces of a row source.
#ifndef NIBDUMP_PICTURE_COLOURPIECES_H
#define NIBDUMP_PICTURE_COLOURPIECES_H

#include "rowsource.h"
#include "scanlines.h"

#include <cstdint>
#include <string>

// The rows of colours of scanlines (4 bytes a pixel), count rows of width pixels, each
// handed on whole as a piece, at 32 bits a pixel. Rows that end before the count has
// come have failed, as has a row that failed.
class colourpieces final : public rowsource {
  public:
    colourpieces(scanlines &rows, std::uint64_t width, std::uint64_t count)
        : rowsource(8 * colourbytes), rows(rows), rowbytes(width * colourbytes), left(count)
    {
    }

    std::size_t next(const unsigned char *&bytes) override
    {
        if (left == 0 || rowbytes == 0 || ended)
            return 0;
        if (!rows.next(bytes)) {
            ended = true;
            return 0;
        }
        --left;
        return static_cast<std::size_t>(rowbytes);
    }
    bool failed() const override { return ended || !rows.failure().empty(); }
    std::string refusal() const override { return rows.failure(); }

  private:
    scanlines &rows;
    const std::uint64_t rowbytes;
    std::uint64_t left; // rows still to come
    bool ended = false; // the rows ended before the count
};

#endif
