// nibdump: bytes of pixels written as the initialiser's entries, "0x%02x," eight to
// a line.
#include "byteentries.h"

#include <cstring>

namespace {

const std::size_t entrysize = 5; // "0x", two digits, ','

constexpr std::array<entrytext, 256> makeentries(unsigned int flip)
{
    std::array<entrytext, 256> table{};
    for (unsigned int value = 0; value < 256; ++value) {
        const hexdigits digits = hexconvert(static_cast<unsigned char>(value ^ flip));
        table[value] = {'0', 'x', digits.high, digits.low, ',', 0, 0, 0};
    }
    return table;
}

constexpr std::array<entrytext, 256> plainentries = makeentries(0x00);
constexpr std::array<entrytext, 256> invertedentries = makeentries(0xFF);

} // namespace

byteentries::byteentries(blockwriter &textfile, bool invert)
    : textfile(textfile), table(invert ? invertedentries.data() : plainentries.data())
{
}

void byteentries::put(const unsigned char *bytes, std::size_t count)
{
    putwith(table, bytes, count);
}

void byteentries::putone(unsigned char byte)
{
    putonewith(table, byte);
}

void byteentries::putplain(const unsigned char *bytes, std::size_t count)
{
    putwith(plainentries.data(), bytes, count);
}

void byteentries::putwith(const entrytext *texts, const unsigned char *bytes, std::size_t count)
{
    for (; count > 0 && linecount > 0; ++bytes, --count)
        putonewith(texts, *bytes);
    const entrytext *const text = texts;         // held apart from the bytes written
    for (; count >= 8; bytes += 8, count -= 8) { // a whole line at a time
        // The eighth entry's padding runs three bytes past its comma.
        unsigned char *to = textfile.room(8 * entrysize + 3);
        for (std::size_t i = 0; i < 8; ++i)
            std::memcpy(to + i * entrysize, text[bytes[i]].data(), sizeof(entrytext));
        to[8 * entrysize] = '\n';
        textfile.commit(to + 8 * entrysize + 1);
    }
    for (; count > 0; ++bytes, --count)
        putonewith(texts, *bytes);
}

void byteentries::putonewith(const entrytext *texts, unsigned char byte)
{
    unsigned char *to = textfile.room(sizeof(entrytext) + 1);
    std::memcpy(to, texts[byte].data(), sizeof(entrytext));
    endentry(to + entrysize);
}

void byteentries::putentries(const std::vector<std::uint32_t> &entries, unsigned int bits)
{
    for (const std::uint32_t entry : entries) {
        if (bits == 8) {
            putonewith(plainentries.data(), static_cast<unsigned char>(entry));
            continue;
        }
        const hexdigits high = hexconvert(static_cast<unsigned char>(entry >> 8));
        const hexdigits low = hexconvert(static_cast<unsigned char>(entry & 0xFF));
        unsigned char *to = textfile.room(8);
        const char text[7] = {'0', 'x', high.high, high.low, low.high, low.low, ','};
        std::memcpy(to, text, sizeof text);
        endentry(to + sizeof text);
    }
}

void byteentries::endentry(unsigned char *to)
{
    if (++linecount == 8) {
        *to++ = '\n';
        linecount = 0;
    }
    textfile.commit(to);
}
