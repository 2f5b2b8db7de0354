// nibdump: the layouts of a picture's pixels in its array's bytes.
#include "layouts.h"
#include "colourpixels.h"
#include "packedentries.h"
#include "pageentries.h"
#include "pixelentries.h"
#include "tiles.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// Feeds the pieces of rows to entries, which lays them out, until the last.
template <typename packer> void feed(rowsource &rows, packer &&entries)
{
    // A count of 0 means the end or a failed read alike, so finish runs in both cases and
    // pourpixels asks rows.failed() afterwards. The pieces are passed on without a copy.
    const unsigned char *piece = nullptr;
    for (std::size_t count; (count = rows.next(piece)) > 0;)
        entries.put(piece, count);
    entries.finish();
}

// Serves both row layouts, where a column of a line is a single pixel.
unsigned int valuebits(const pixelform &form)
{
    return form.bits;
}

// Rows run on with no break between them.
std::uint64_t runonbytes(std::uint64_t width, std::uint64_t height, const pixelform &form)
{
    return rowbytesfor(width * height, form.bits);
}
std::uint64_t runonbit(std::uint64_t x, std::uint64_t y, std::uint64_t width, const pixelform &form)
{
    // At a width of 10 and 4 bits, pixel 3 of row 2 starts at bit (20 + 3) * 4 = 92.
    return (y * width + x) * form.bits;
}
void pourrows(rowsource &rows, byteentries &entries, bytesink &laidout, std::uint64_t width,
              const pixelform &form, const valuetable &values)
{
    // The direct path writes straight to entries, passing by laidout, so it is taken only where no
    // tiles or words stand between them. It also needs 4 bits on both sides, the high bits first
    // and values that are the indices themselves; packedentries takes the rest.
    if (form.bits == 4 && rows.bits() == 4 && !form.lsbfirst && &laidout == &entries &&
        asindices(values))
        feed(rows, pixelentries(entries, width));
    else
        feed(rows, packedentries(laidout, width, rows.bits(), form, values));
}

// Each row starting on a byte of its own.
std::uint64_t alignedbytes(std::uint64_t width, std::uint64_t height, const pixelform &form)
{
    return height * rowbytesfor(width, form.bits);
}
std::uint64_t alignedbit(std::uint64_t x, std::uint64_t y, std::uint64_t width,
                         const pixelform &form)
{
    // At a width of 10 and 1 bit a row takes 2 bytes, so pixel 3 of row 2 is at bit 8 * 4 + 3 =
    // 35, where rows run on would put it at 23.
    return 8 * (y * rowbytesfor(width, form.bits)) + x * form.bits;
}
// The unnamed entries is there because all the pour functions share one signature in the table.
void pouraligned(rowsource &rows, byteentries &, bytesink &laidout, std::uint64_t width,
                 const pixelform &form, const valuetable &values)
{
    feed(rows, packedentries(laidout, width, rows.bits(), form, values));
}

// Pages of 8 rows, a byte a column, the top row in its lowest bit.
unsigned int pagecolumnbits(const pixelform &)
{
    return 8;
}
std::uint64_t pagebytes(std::uint64_t width, std::uint64_t height, const pixelform &)
{
    return width * ((height + 7) / 8);
}
std::uint64_t pagebit(std::uint64_t x, std::uint64_t y, std::uint64_t width, const pixelform &)
{
    // At a width of 128, pixel 5 of row 10 is in page 1, byte 128 + 5 = 133, bit 2: 8 * 133 + 2 =
    // 1066.
    return 8 * (y / 8 * width + x) + y % 8;
}
void pourpages(rowsource &rows, byteentries &, bytesink &laidout, std::uint64_t width,
               const pixelform &, const valuetable &values)
{
    feed(rows, pageentries(laidout, width, rows.bits(), values));
}

// Each pixel its own colour, in the form's colour format.
unsigned int colourcolumnbits(const pixelform &form)
{
    return 8 * colourencoder(form).pixelbytes();
}
std::uint64_t colourpixelbytes(std::uint64_t width, std::uint64_t height, const pixelform &form)
{
    return width * height * colourencoder(form).pixelbytes();
}
std::uint64_t colourbit(std::uint64_t x, std::uint64_t y, std::uint64_t width,
                        const pixelform &form)
{
    return (y * width + x) * colourcolumnbits(form);
}
// Encodes each whole row of colours; pieces of rows are gathered whole first.
void pourcolours(rowsource &rows, byteentries &, bytesink &laidout, std::uint64_t width,
                 const pixelform &form, const valuetable &)
{
    const colourencoder encoder(form);
    // The length of a row as read; its encoded length is worked out apart, from the encoder's
    // pixelbytes.
    const auto rowbytes = static_cast<std::size_t>(width * colourbytes);
    std::vector<unsigned char> encoded; // made room for at the first row, where one comes
    std::vector<unsigned char> gathered;
    const unsigned char *piece = nullptr;
    // A row of no bytes would never bring count down in the inner loop, so an empty width reads
    // nothing.
    for (std::size_t count; rowbytes > 0 && (count = rows.next(piece)) > 0;) {
        while (count > 0) {
            const unsigned char *row = piece;
            // A whole row is encoded where it lies, but only with nothing gathered, or it would
            // overtake the row begun before it. With rows of 30 bytes and pieces of 40, the first
            // row goes straight, 10 bytes are gathered, and the next piece gives 20 to complete
            // them and leaves 20 gathered.
            if (gathered.empty() && count >= rowbytes) {
                piece += rowbytes;
                count -= rowbytes;
            } else { // a row in pieces
                const std::size_t taken = std::min(count, rowbytes - gathered.size());
                gathered.insert(gathered.end(), piece, piece + taken);
                piece += taken;
                count -= taken;
                // The piece is used up here, so the break goes on to the next one; a row still
                // incomplete when the source ends is not written.
                if (gathered.size() < rowbytes)
                    break;
                row = gathered.data();
            }
            encoded.resize(static_cast<std::size_t>(width * encoder.pixelbytes()));
            encoder.encode(row, width, encoded.data());
            laidout.put(encoded.data(), encoded.size());
            // Only after encoding, as row may point into gathered; being empty again also lets the
            // next whole row go straight.
            gathered.clear();
        }
    }
}

bool colourlayout(const pixelform &form)
{
    return form.colourpixels();
}
bool pagelayout(const pixelform &form)
{
    // The tests of the first three layouts exclude one another, so a form matches at most one of
    // them.
    return !form.colourpixels() && form.pages;
}
bool alignedlayout(const pixelform &form)
{
    return !form.colourpixels() && !form.pages && form.rowaligned;
}
bool runonlayout(const pixelform &)
{
    return true;
}

// The number in each line is the picture rows that one line of the layout holds, which tilelines
// divides by. A new layout has to stand before the last, which would otherwise take its forms.
const layout layouts[] = {
    {"colours", colourlayout, 1, colourcolumnbits, colourpixelbytes, colourbit, pourcolours},
    {"pages", pagelayout, 8, pagecolumnbits, pagebytes, pagebit, pourpages},
    {"aligned rows", alignedlayout, 1, valuebits, alignedbytes, alignedbit, pouraligned},
    {"rows", runonlayout, 1, valuebits, runonbytes, runonbit, pourrows},
};

// The tiles' lines above one another: tile rows, or a tile's pages.
std::uint64_t tilelines(const layout &laid, const pixelform &form)
{
    // A tile 16 high has 16 lines in the row layouts and 2 in pages; with pages the height has to
    // be a multiple of 8, or the division drops rows.
    return form.tiles.height / laid.linerows;
}

} // namespace

const layout &layoutof(const pixelform &form)
{
    // the last, rows run on, takes every form
    return *std::find_if(std::begin(layouts), std::end(layouts),
                         [&](const layout &each) { return each.takes(form); });
}

// Counts the pixels alone, in bytes even where colours are written as two-byte numbers, and
// without the palette or alpha levels that arrayentries adds.
std::uint64_t pixelbytes(geometry size, const pixelform &form)
{
    const auto width = std::uint64_t{size.width};
    const auto height = std::uint64_t{size.height};
    return layoutof(form).bytes(width, height, form);
}

std::uint64_t pixelbit(const layout &laid, std::uint64_t x, std::uint64_t y, std::uint64_t width,
                       const pixelform &form)
{
    if (!form.tiles.any())
        return laid.bitof(x, y, width, form);
    const std::uint64_t tilewidth = form.tiles.width;
    const std::uint64_t tileheight = form.tiles.height;
    // Tiles are numbered from left to right, then down; the width has to be a whole number of
    // tiles for the numbers to be right.
    const std::uint64_t tile = y / tileheight * (width / tilewidth) + x / tilewidth;
    const std::uint64_t tilebits = tilelines(laid, form) * tilewidth * laid.columnbits(form);
    // Inside a tile the layout works as in a picture of the tile's width. For rows run on at 1
    // bit, a width of 32 and tiles of 8 x 8, pixel 10 of row 9 is in tile 1 * 4 + 1 = 5, at bit 5
    // * 64 + 10 = 330.
    return tile * tilebits + laid.bitof(x % tilewidth, y % tileheight, tilewidth, form);
}

// Builds a chain of sinks from its end backwards: the layout's bytes go through the tiles, if
// there are any, then through the words, if colours are numbers, and into entries.
bool pourpixels(rowsource &rows, byteentries &entries, geometry size, const pixelform &form,
                const valuetable &values)
{
    const layout &laid = layoutof(form);
    const auto width = std::uint64_t{size.width};
    wordsink words(entries);
    bytesink *laidout = &entries;
    if (form.colournumbers())
        laidout = &words;
    std::unique_ptr<tileorder> tiles;
    if (form.tiles.any()) {
        const unsigned int columnbits = laid.columnbits(form);
        // The widths are passed in bytes, so a tile's line has to fill whole bytes: 8 columns of 1
        // bit make 1 byte, while 4 would come to 0.
        tiles =
            std::make_unique<tileorder>(*laidout, width * columnbits / 8,
                                        form.tiles.width * columnbits / 8, tilelines(laid, form));
        laidout = tiles.get();
    }
    laid.pour(rows, entries, *laidout, width, form, values);
    // Asked only after pouring, when the end of the rows and a failure have looked the same to the
    // layout.
    return !rows.failed();
}
