// nibdump: the text file's content, from the WIDTH line to the initialiser's end.
#include "writer.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// An entry as stored: "0x", the digits of the complement of a pixel byte (so that
// each pixel p becomes 15 - p), a comma; padded to 8 bytes, to be copied in one move.
const std::size_t entrysize = 5;
using entrytext = std::array<char, 8>;

constexpr std::array<entrytext, 256> makeentries()
{
    std::array<entrytext, 256> table{};
    for (int value = 0; value < 256; ++value) {
        const hexdigits digits = hexconvert(static_cast<unsigned char>(~value));
        table[value] = {'0', 'x', digits.high, digits.low, ',', 0, 0, 0};
    }
    return table;
}

constexpr std::array<entrytext, 256> entries = makeentries();

// The 8 bytes at bytes as one number, the first byte highest.
std::uint64_t loadword(const unsigned char *bytes)
{
    std::uint64_t word = 0;
    for (int i = 0; i < 8; ++i)
        word = word << 8 | bytes[i];
    return word;
}

void storeword(unsigned char *bytes, std::uint64_t word)
{
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<unsigned char>(word >> (56 - 8 * i));
}

} // namespace

pixelentries::pixelentries(blockwriter &textfile, std::int32_t width)
    : textfile(textfile), rowbytes(static_cast<std::size_t>(
                              rowbytesfor(static_cast<std::uint64_t>(std::max(width, 0)), 4))),
      oddwidth(width % 2 != 0), rowleft(rowbytes)
{
}

void pixelentries::put(const unsigned char *rows, std::size_t count)
{
    while (count > 0) {
        const std::size_t taken = std::min(count, rowleft);
        // The last byte of a row of odd width holds one pixel, then fill.
        const bool rowend = taken == rowleft;
        const std::size_t whole = rowend && oddwidth ? taken - 1 : taken;
        if (carrying)
            putshifted(rows, whole);
        else
            putbytes(rows, whole);
        if (whole < taken) {
            const unsigned int pixel = rows[whole] >> 4u;
            if (carrying)
                putone(static_cast<unsigned char>(carry << 4u | pixel));
            else
                carry = pixel;
            carrying = !carrying;
        }
        rows += taken;
        count -= taken;
        rowleft = rowend ? rowbytes : rowleft - taken;
    }
}

void pixelentries::finish()
{
    if (carrying) // no pixel follows: the missing one counts as palette index 0
        putone(static_cast<unsigned char>(carry << 4u));
    carrying = false;
}

void pixelentries::putbytes(const unsigned char *bytes, std::size_t count)
{
    for (; count > 0 && linecount > 0; ++bytes, --count)
        putone(*bytes);
    for (; count >= 8; bytes += 8, count -= 8) { // a whole line at a time
        // The eighth entry's padding runs three bytes past its comma.
        unsigned char *to = textfile.room(8 * entrysize + 3);
        for (std::size_t i = 0; i < 8; ++i)
            std::memcpy(to + i * entrysize, entries[bytes[i]].data(), sizeof(entrytext));
        to[8 * entrysize] = '\n';
        textfile.commit(to + 8 * entrysize + 1);
    }
    for (; count > 0; ++bytes, --count)
        putone(*bytes);
}

void pixelentries::putone(unsigned char byte)
{
    unsigned char *to = textfile.room(sizeof(entrytext) + 1);
    std::memcpy(to, entries[byte].data(), sizeof(entrytext));
    to += entrysize;
    if (++linecount == 8) {
        *to++ = '\n';
        linecount = 0;
    }
    textfile.commit(to);
}

// Each entry pairs the carried pixel with the high nibble of the next byte, whose low
// nibble is carried on: the bytes shifted by one pixel, 8 of them at a time in a word.
void pixelentries::putshifted(const unsigned char *bytes, std::size_t count)
{
    unsigned char shifted[4096];
    std::uint64_t carried = carry;
    while (count > 0) {
        const std::size_t length = std::min(sizeof shifted, count);
        std::size_t i = 0;
        for (; i + 8 <= length; i += 8) {
            const std::uint64_t word = loadword(bytes + i);
            storeword(shifted + i, carried << 60u | word >> 4u);
            carried = word & 0x0Fu;
        }
        for (; i < length; ++i) {
            shifted[i] = static_cast<unsigned char>(carried << 4u | bytes[i] >> 4u);
            carried = bytes[i] & 0x0Fu;
        }
        putbytes(shifted, length);
        bytes += length;
        count -= length;
    }
    carry = static_cast<unsigned int>(carried);
}

void writepreamble(blockwriter &textfile, geometry size, const declaration &declared)
{
    const std::string text = "#define " + declared.macroprefix + "WIDTH " +
                             std::to_string(size.width) + "\n#define " + declared.macroprefix +
                             "HEIGHT " + std::to_string(size.height) + "\n" + declared.type + " " +
                             declared.name + "[] = {\n";
    textfile.write(text.data(), text.size());
}

void writeclosing(blockwriter &textfile)
{
    textfile.write("};\n", 3);
}

bool writepicture(blockwriter &textfile, geometry size, rowsource &rows,
                  const declaration &declared)
{
    writepreamble(textfile, size, declared);
    pixelentries entries(textfile, size.width);
    const unsigned char *piece = nullptr;
    for (std::size_t count; (count = rows.next(piece)) > 0;)
        entries.put(piece, count);
    entries.finish();
    if (rows.failed())
        return false;
    writeclosing(textfile);
    return true;
}
