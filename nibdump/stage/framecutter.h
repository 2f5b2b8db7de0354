// nibdump: a picture's rows handed on as its frames: each cut from its cell of the
// sheet and turned, one frame after the other, as the rows of one picture.
#ifndef NIBDUMP_STAGE_FRAMECUTTER_H
#define NIBDUMP_STAGE_FRAMECUTTER_H

#include "frameplan.h"
#include "nibdump/picture/picture.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The rows of the frames that plan cuts from a sheet whose rows, top row first, come
// from a fetch, each row whole, pixelbits a pixel: 4 (held rows, the left pixel in a
// byte's high nibble), 8 or 32 (colours). Frame after frame, each frame's rows turned
// as the plan asks, top row first, in the same form. It holds the sheet's rows of one
// row of cells at a time: the whole sheet where a frame is turned and is the sheet.
class framecutter {
  public:
    // Puts the sheet's next row at the bytes given, or reads past it where they are
    // null; false once the rows end.
    using fetch = std::function<bool(unsigned char *into)>;
    framecutter(const frameplan &plan, unsigned int pixelbits);

    // Fills to with the next rows of frames, at most most of them and none past the
    // current frame's last, each of rowbytes(): how many. 0 after the last row of the
    // last frame (the sheet's rows under the last cells then read through, so that a
    // failure there is found), and where the sheet's rows ended before.
    std::size_t take(const fetch &sheetrow, unsigned char *to, std::size_t most);
    // Starts the next frame where the one before has ended (its rows of the sheet read);
    // false once the frames end, or the sheet's rows.
    bool ready(const fetch &sheetrow);
    // The bytes of a row of frames.
    std::size_t rowbytes() const { return framerowbytes; }
    // True where each frame is turned sideways.
    bool sideways() const { return plan.frames.turn.sideways(); }
    // Starts again from the first frame, of rows started again from the top.
    void restart();

  private:
    void makeroom(std::uint64_t bytes, std::uint64_t whole, std::uint64_t filled);
    bool loadband(std::uint64_t cellrow, const fetch &sheetrow);
    bool startframe(const fetch &sheetrow);
    void cutrow(std::uint64_t y, unsigned char *to) const;

    const frameplan plan;
    const unsigned int pixelbits;
    const std::uint64_t sheetrowbytes;
    const std::size_t framerowbytes;
    // The sheet's rows of a row of cells, as they come (largebytes).
    std::unique_ptr<unsigned char, void (*)(void *)> band{nullptr, std::free};
    std::uint64_t bandbytes = 0;
    std::uint64_t sheetrowsread = 0;
    std::uint64_t frame = 0;  // the frame whose rows are handed on
    std::uint64_t left = 0;   // the sheet's column where its cell starts
    std::uint64_t rowout = 0; // its rows handed on
    bool started = false;
};

// Rows handed on as the rows of their frames (framecutter), in the rows' own kind:
// held indices up to 64 KiB of a frame's rows a piece, colours a row a piece. Started
// again from the top where the rows can be.
class framedrows : public rowsource {
  public:
    framedrows(std::unique_ptr<rowsource> rows, const frameplan &plan);
    std::size_t next(const unsigned char *&bytes) override;
    bool restart() override;
    bool failed() const override { return rows->failed(); }
    std::string refusal() const override { return rows->refusal(); }

  private:
    std::unique_ptr<rowsource> rows;
    rowgatherer gatherer;
    framecutter cutter;
    const std::size_t sheetrowbytes;
    std::vector<unsigned char> piece;
};

// Makes the rows of read, a picture read from its file, the rows of the frames that
// frames asks for: cut from its cells, each turned, one frame under the other, read's
// size then that of all of them, its framecount their number, framed where cells are
// cut. The line that refuses it (planframes), or empty.
std::string cutframes(picture &read, const framing &frames);

// Makes read's rows stand as its orientation says (a photo's EXIF orientation), then
// cuts and turns them as frames asks (cutframes); the line that refuses it, or empty.
std::string turnandcut(picture &read, const framing &frames);

#endif
