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

// The text of a 16-bit number, "0x", four digits, ','.
const std::size_t wordsize = 7;

// Writes the text of the number of bytes low and high at to.
void wordtext(unsigned char *to, unsigned char low, unsigned char high)
{
    std::memcpy(to, plainentries[high].data(), 4);
    std::memcpy(to + 4, plainentries[low].data() + 2, 2);
    to[6] = ',';
}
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
        written += 8;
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

void byteentries::putwords(const unsigned char *bytes, std::size_t count)
{
    if (halfword && count > 0) {
        halfword = false;
        unsigned char *to = textfile.room(wordsize + 1);
        wordtext(to, lowbyte, *bytes);
        endentry(to + wordsize);
        ++bytes;
        --count;
    }
    for (; count >= 2 && linecount > 0; bytes += 2, count -= 2) {
        unsigned char *to = textfile.room(wordsize + 1);
        wordtext(to, bytes[0], bytes[1]);
        endentry(to + wordsize);
    }
    for (; count >= 16; bytes += 16, count -= 16) { // a whole line at a time
        unsigned char *to = textfile.room(8 * wordsize + 1);
        for (std::size_t i = 0; i < 8; ++i)
            wordtext(to + i * wordsize, bytes[2 * i], bytes[2 * i + 1]);
        to[8 * wordsize] = '\n';
        textfile.commit(to + 8 * wordsize + 1);
        written += 8;
    }
    for (; count >= 2; bytes += 2, count -= 2) {
        unsigned char *to = textfile.room(wordsize + 1);
        wordtext(to, bytes[0], bytes[1]);
        endentry(to + wordsize);
    }
    if (count == 1) {
        halfword = true;
        lowbyte = *bytes;
    }
}

void byteentries::endentry(unsigned char *to)
{
    ++written;
    if (++linecount == 8) {
        *to++ = '\n';
        linecount = 0;
    }
    textfile.commit(to);
}
