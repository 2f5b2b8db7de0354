// nibdump: RLE8 and RLE4 data in a file of known size, decoded a row at a time: a
// first pass notes where each stored row's codes start, then the rows are decoded top
// row first from there, so that memory does not grow with the picture.
#include "rlerows.h"
#include "canvas.h"
#include "nibdump/input/depths.h"
#include "rledecode.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The target of the first pass: follows the codes' column and row, and notes where
// each row is entered; places no pixel.
class rowfinder {
  public:
    static constexpr bool placespixels = false;

    rowfinder(const bytesource &source, const pixelbuffer &pixels, rowstarts &starts)
        : source(source), width(pixels.width), height(pixels.height), starts(starts)
    {
        enter();
    }

    void run(unsigned int, std::int64_t count) { x += count; }
    void literal(const unsigned char *, int count, bool) { x += count; }
    void endline()
    {
        x = 0;
        ++y;
        enter();
    }
    void move(int right, int up)
    {
        x += right;
        y += up;
        if (up > 0)
            enter();
    }
    // The runs from bytes on, while they stay in the row and their indices fit.
    template <bool fourbit>
    std::size_t takeruns(const unsigned char *bytes, std::size_t room, unsigned int fitbits,
                         bool checked)
    {
        const unsigned char *p = bytes;
        const unsigned char *const last = bytes + room;
        while (p < last && y < height && !rleruns::endsruns(p)) {
            const rleruns::code c = rleruns::codeat<fourbit>(p);
            if (x + c.pixels > width ||
                (checked && !rleruns::fit<fourbit>(rleruns::indexbits<fourbit>(p, c), fitbits)))
                break;
            x += c.pixels;
            p += c.length;
        }
        return static_cast<std::size_t>(p - bytes);
    }
    bool inside(std::int64_t ahead = 0) const { return x + ahead < width && y < height; }
    std::int64_t column() const { return x; }
    std::int64_t rowfromtop() const { return height - 1 - y; }
    static bool eightbit() { return false; }
    static bool done() { return false; }

  private:
    // The current row starts with the source's next code.
    void enter()
    {
        if (y < height)
            starts.note(y, source.position(), x, width);
    }

    const bytesource &source;
    const std::int64_t width, height;
    rowstarts &starts;
    std::int64_t x = 0, y = 0;
};

// The bytes of the file from one offset up to another, read as they are needed with
// positioned reads into block, blocksize bytes at a time.
class rangebytes {
  public:
    rangebytes(bytesource &source, std::uint64_t from, std::uint64_t to, readblock &block,
               std::size_t blocksize)
        : source(source), at(from), to(to), block(block), blocksize(blocksize)
    {
    }

    int get()
    {
        if (next == end && !fill())
            return -1;
        return bytes[next++];
    }
    std::size_t look(const unsigned char *&bytes)
    {
        if (next == end)
            fill();
        bytes = this->bytes + next;
        return end - next;
    }
    bool skip(std::size_t count)
    {
        while (count > 0) {
            if (next == end && !fill())
                return false;
            const std::size_t dropped = std::min(count, end - next);
            next += dropped;
            count -= dropped;
        }
        return true;
    }
    bool failed() const { return readfailed; }

  private:
    bool fill()
    {
        const std::uint64_t left = to - at;
        if (left == 0)
            return false;
        end = static_cast<std::size_t>(std::min<std::uint64_t>(left, blocksize));
        next = 0;
        bytes = source.readinto(block, at, end);
        if (!bytes) { // nothing at hand: the codes end here
            readfailed = true;
            end = 0;
            return false;
        }
        at += end;
        return true;
    }

    bytesource &source;
    std::uint64_t at; // the next byte that the block does not hold
    const std::uint64_t to;
    readblock &block;
    const unsigned char *bytes = nullptr; // where the last block read landed
    const std::size_t blocksize;
    std::size_t next = 0, end = 0;
    bool readfailed = false;
};

// Codes already read, in memory.
class heldcodes {
  public:
    heldcodes(const unsigned char *bytes, std::size_t count) : next(bytes), end(bytes + count) {}

    int get() { return next < end ? *next++ : -1; }
    std::size_t look(const unsigned char *&bytes) const
    {
        bytes = next;
        return static_cast<std::size_t>(end - next);
    }
    bool skip(std::size_t count)
    {
        const bool whole = count <= static_cast<std::size_t>(end - next);
        next = whole ? next + count : end;
        return whole;
    }

  private:
    const unsigned char *next;
    const unsigned char *const end;
};

// Decodes one row's codes from in onto picture; false unless they reach the row's end
// or the end of the bitmap.
template <typename source> bool decoderow(source &in, canvas &picture, bool fourbit)
{
    strayindex unchecked; // the first pass checked every index
    const capture decoded = fourbit ? decodecodes<true>(in, picture, 8, unchecked)
                                    : decodecodes<false>(in, picture, 8, unchecked);
    return decoded == capture::complete;
}

} // namespace

void rowstarts::note(std::int64_t row, std::uint64_t offset, std::int64_t column,
                     std::int64_t width)
{
    const auto start = static_cast<std::uint64_t>(std::min<std::int64_t>(column, width));
    starts.get()[row] = offset << columnbits | start;
}

capture findrows(bytesource &source, bool fourbit, const pixelbuffer &pixels, unsigned int fitbits,
                 strayindex &stray, rowstarts &starts)
{
    rowfinder finder(source, pixels, starts);
    const capture found = fourbit ? decodecodes<true>(source, finder, fitbits, stray)
                                  : decodecodes<false>(source, finder, fitbits, stray);
    starts.end = source.position();
    return found;
}

rlerows::rlerows(bytesource &source, bool fourbit, pixelbuffer row, rowstarts starts)
    : rowsource(row.bits), source(source), fourbit(fourbit), row(std::move(row)),
      starts(std::move(starts)), rowsleft(this->row.height), upper(this->starts.end),
      windowsize(source.blockbytes()), window(windowsize)
{
    this->row.height = 1;
    if (this->row.bits == 4) {
        decoded.width = this->row.width;
        decoded.height = 1;
        decoded.bits = 8;
        decoded.rowstride = static_cast<std::int32_t>(decoded.form().rowbytes());
        decoded.bytes.reset(
            static_cast<unsigned char *>(std::malloc(static_cast<std::size_t>(decoded.rowstride))));
    }
}

bool rlerows::held() const
{
    return decoded.width == 0 || decoded.bytes != nullptr;
}

std::size_t rlerows::next(const unsigned char *&bytes)
{
    if (rowsleft <= 0 || readfailed)
        return 0;
    const std::int64_t y = --rowsleft;
    const std::size_t rowbytes = static_cast<std::size_t>(row.form().rowbytes());
    pixelbuffer &target = decoded.bytes ? decoded : row;
    std::memset(target.bytes.get(), 0, static_cast<std::size_t>(target.form().rowbytes()));
    if (starts.entered(y)) {
        const std::uint64_t from = starts.offset(y);
        canvas picture(target, starts.column(y), true, fourbit);
        if (upper - from <= windowsize) { // from the window, read again if it must be
            if (from < windowstart || upper > windowend) {
                windowend = upper;
                windowstart = upper - std::min<std::uint64_t>(upper, windowsize);
                windowbytes = source.readinto(window, windowstart,
                                              static_cast<std::size_t>(windowend - windowstart));
                if (!windowbytes) {
                    readfailed = true;
                    return 0;
                }
            }
            heldcodes codes(windowbytes + (from - windowstart),
                            static_cast<std::size_t>(upper - from));
            readfailed = !decoderow(codes, picture, fourbit);
        } else { // a row longer than the window, read through it
            windowstart = windowend = 0;
            rangebytes codes(source, from, upper, window, windowsize);
            readfailed = !decoderow(codes, picture, fourbit) || codes.failed();
        }
        upper = from;
        if (readfailed)
            return 0;
    }
    if (decoded.bytes)
        converterfor(8, 4)(decoded.bytes.get(), 0, static_cast<std::size_t>(row.width),
                           row.bytes.get());
    bytes = row.bytes.get();
    return rowbytes;
}
