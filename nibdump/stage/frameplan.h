// nibdump: the frames of a picture: how many, the size of each, and where each lies on
// the sheet it is cut from.
#ifndef NIBDUMP_STAGE_FRAMEPLAN_H
#define NIBDUMP_STAGE_FRAMEPLAN_H

#include "nibdump/picture/framing.h"
#include "nibdump/picture/picture.h"

#include <cstdint>
#include <string>

// The frames that frames cut from sheets, each of size sheet, one under the other (the
// frames of an animation): the cells across and down each, each cell's size before it
// is turned and after. A sheet without cells is one cell of its own size.
struct frameplan {
    geometry sheet;
    std::uint64_t sheets = 1;
    framing frames;
    geometry cell;
    geometry turned;
    std::uint32_t columns = 1;
    std::uint32_t rows = 1;

    // The cells of a sheet, and of all of them.
    std::uint64_t cells() const { return std::uint64_t{columns} * rows; }
    std::uint64_t count() const { return cells() * sheets; }
    // The column of the sheet where cell column c starts, and the row where cell row r
    // starts.
    std::uint64_t cellx(std::uint64_t c) const;
    std::uint64_t celly(std::uint64_t r) const;
};

// A pixel's place: its column and row.
struct spot {
    std::int64_t x;
    std::int64_t y;
};

// The size of a cell of size cell once turned as turn asks.
geometry turnedsize(geometry cell, const turning &turn);

// The pixel of a cell of size cell that pixel x, y of the cell turned as turn asks
// comes from.
spot turnedfrom(std::int64_t x, std::int64_t y, geometry cell, const turning &turn);

// The one turn that does what first and then then do.
turning composed(const turning &first, const turning &then);

// Plans the frames that frames cut from sheets pictures of size sheet into plan; the line that
// refuses a sheet that is not a whole number of cells ("Picture of 100 x 20 pixels is
// not a whole number of 16 x 16 frames", with the gap and margin where they are not 0),
// or whose frames, one under the other, would be too tall to handle; or empty.
std::string planframes(geometry sheet, std::uint64_t sheets, const framing &frames,
                       frameplan &plan);

#endif
