// nibdump: colours turned into indices: of the palette of their first appearance, or
// their lightness.
#include "colourindices.h"
#include "nibdump/input/refusals.h"

#include <cstdio>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <utility>

indicesfromcolours::indicesfromcolours(std::unique_ptr<rowsource> rows, std::uint64_t width,
                                       unsigned int heldbits, const colourlookup &lookup)
    : rowsource(heldbits), rows(std::move(rows)), width(width), lookup(lookup)
{
}

growingpalette::growingpalette(std::unique_ptr<rowsource> rows, std::uint64_t width,
                               unsigned int heldbits, unsigned int valuebits, colourtable &colours)
    : rowsource(heldbits), rows(std::move(rows)), width(width), valuebits(valuebits),
      colours(colours)
{
    this->colours.clear();
}

namespace {

// Where the run of pixels of the 4 bytes pixelbytes, from pixel x of row on, ends, at
// most at width, each of them given index in indices: 4 pixels compared at a time.
std::uint64_t runend(const unsigned char *row, std::uint64_t x, std::uint64_t width,
                     std::uint32_t pixelbytes, unsigned int index, unsigned char *indices)
{
#if defined(__SSE2__)
    const __m128i run = _mm_set1_epi32(static_cast<int>(pixelbytes));
    const std::uint32_t four = index * 0x01010101U;
    for (; x + 4 <= width; x += 4) {
        const __m128i pixels =
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + x * colourbytes));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(pixels, run)) != 0xFFFF)
            break;
        std::memcpy(indices + x, &four, sizeof four);
    }
#endif
    for (; x < width; ++x) {
        std::uint32_t bytes = 0;
        std::memcpy(&bytes, row + x * colourbytes, sizeof bytes);
        if (bytes != pixelbytes)
            break;
        indices[x] = static_cast<unsigned char>(index);
    }
    return x;
}

// Gives each of width pixels of row its index, a byte each in indices: indexof(pixel,
// x) for the first pixel of each run of one colour, where it is looked up once. False
// where indexof gives -1, which ends the row there.
template <typename finder>
bool indexpixels(const unsigned char *row, std::uint64_t width, unsigned char *indices,
                 finder indexof)
{
    std::uint32_t lastbytes = 0; // a pixel's 4 bytes as they stand
    unsigned int index = 0;
    for (std::uint64_t x = 0; x < width; ++x) {
        if (x > 0)
            x = runend(row, x, width, lastbytes, index, indices);
        if (x == width)
            break;
        const unsigned char *pixel = row + x * colourbytes;
        std::memcpy(&lastbytes, pixel, sizeof lastbytes);
        const int found = indexof(pixel, x);
        if (found < 0)
            return false;
        index = static_cast<unsigned int>(found);
        indices[x] = static_cast<unsigned char>(index);
    }
    return true;
}

// Packs width indices, a byte each, into held, a held row of bits bits: as they stand
// for 8, two to a byte for 4, the left one high, an odd width's last low nibble 0.
void packheld(std::vector<unsigned char> &indices, std::uint64_t width, unsigned int bits,
              std::vector<unsigned char> &held)
{
    if (bits == 8) {
        std::memcpy(held.data(), indices.data(), held.size());
        return;
    }
    indices[static_cast<std::size_t>(width)] = 0;
    for (std::size_t i = 0; i < held.size(); ++i)
        held[i] = static_cast<unsigned char>(indices[2 * i] << 4 | indices[2 * i + 1]);
}

} // namespace

std::size_t indicesfromcolours::next(const unsigned char *&bytes)
{
    const unsigned char *row = nullptr;
    if (changed || !rows->next(row))
        return 0;
    held.resize(static_cast<std::size_t>(rowbytesfor(width, bits()))); // at the first row
    indices.resize(static_cast<std::size_t>(width) + 1);
    // a colour that the palette made before did not hold: the file changed since
    changed =
        !indexpixels(row, width, indices.data(), [&](const unsigned char *pixel, std::uint64_t) {
            return lookup.find(colourlookup::keyof(pixel));
        });
    if (changed)
        return 0;
    packheld(indices, width, bits(), held);
    bytes = held.data();
    return held.size();
}

std::size_t growingpalette::next(const unsigned char *&bytes)
{
    const unsigned char *row = nullptr;
    if (!stray.empty() || !rows->next(row))
        return 0;
    held.resize(static_cast<std::size_t>(rowbytesfor(width, bits()))); // at the first row
    indices.resize(static_cast<std::size_t>(width) + 1);
    const bool indexed =
        indexpixels(row, width, indices.data(), [&](const unsigned char *pixel, std::uint64_t x) {
            const std::uint32_t key = colourlookup::keyof(pixel);
            const int found = lookup.find(key);
            if (found >= 0)
                return found;
            const colour shade{pixel[0], pixel[1], pixel[2]};
            if (colours.size() == std::size_t{1} << valuebits) {
                stray = morecolours(valuebits, shade, x, y);
                return -1;
            }
            lookup.add(key, static_cast<unsigned int>(colours.size()));
            colours.push_back(shade);
            return static_cast<int>(colours.size() - 1);
        });
    if (!indexed)
        return 0;
    packheld(indices, width, bits(), held);
    ++y;
    bytes = held.data();
    return held.size();
}

lightnessrows::lightnessrows(std::unique_ptr<rowsource> rows, std::uint64_t width)
    : rowsource(8), rows(std::move(rows)), width(width)
{
}

std::size_t lightnessrows::next(const unsigned char *&bytes)
{
    const unsigned char *row = nullptr;
    if (!rows->next(row))
        return 0;
    held.resize(static_cast<std::size_t>(width)); // at the first row
    for (std::size_t x = 0; x < held.size(); ++x) {
        const unsigned char *pixel = row + x * colourbytes;
        held[x] = pixel[3] < opaquealpha
                      ? 0
                      : static_cast<unsigned char>(lightness({pixel[0], pixel[1], pixel[2]}));
    }
    bytes = held.data();
    return held.size();
}

namespace {

// The rows of a picture without pixels: none.
class norows : public rowsource {
  public:
    explicit norows(unsigned int bits) : rowsource(bits) {}
    std::size_t next(const unsigned char *&) override { return 0; }
};

// Reads every row of rows, then starts them again from the top; the line that refuses
// them, or empty.
std::string checkrows(rowsource &rows)
{
    const unsigned char *row = nullptr;
    while (rows.next(row)) {
    }
    return rows.refusal();
}

} // namespace

std::string taketruecolour(std::unique_ptr<rowsource> rows, geometry size, const pixelneeds &needs,
                           picture &read)
{
    const auto width = static_cast<std::uint64_t>(size.width);
    read.size = size;
    if (size.width == 0 || size.height == 0) { // rows of no pixels, however many
        read.colours = needs.grey() ? greyramp(8) : colourtable();
        read.rows = std::make_unique<norows>(needs.grey() ? 8 : heldbitsfor(8, needs.bits()));
        return "";
    }
    if (needs.grey()) {
        std::string refusal = needs.onepass() ? "" : checkrows(*rows);
        if (!refusal.empty())
            return refusal;
        if (!needs.onepass() && !rows->restart())
            return readerror;
        read.colours = greyramp(8);
        read.rows = std::make_unique<lightnessrows>(std::move(rows), width);
        return "";
    }
    if (needs.onepass() && read.opaque) { // no transparent pixel can come to take entry 0
        read.rows = std::make_unique<growingpalette>(
            std::move(rows), width, heldbitsfor(8, needs.bits()), needs.bits(), read.colours);
        return "";
    }
    firstpalette made;
    straycolour stray;
    if (!makepalette(*rows, width, 1U << needs.bits(), made, stray))
        return rows->refusal();
    if (stray.found)
        return morecolours(needs.bits(), stray.shade, stray.x, stray.y);
    if (!rows->restart())
        return readerror;
    read.colours = std::move(made.colours);
    read.rows = std::make_unique<indicesfromcolours>(std::move(rows), width,
                                                     heldbitsfor(8, needs.bits()), made.lookup);
    return "";
}
