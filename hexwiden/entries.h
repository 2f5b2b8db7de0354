// hexwiden: the widened entries that a number becomes, from a table made at compile time.
#ifndef HEXWIDEN_ENTRIES_H
#define HEXWIDEN_ENTRIES_H

#include "textio.h"

#include <cstring>
#include <string_view>

// The byte whose bit pairs 7-6, 5-4, 3-2 and 1-0 each repeat bits 3, 2, 1 and 0
// of nibble; higher bits of nibble are ignored.
constexpr int expandnibble(int nibble)
{
    return (nibble & 8 ? 0xC0 : 0) + (nibble & 4 ? 0x30 : 0) + (nibble & 2 ? 0x0C : 0) +
           (nibble & 1 ? 0x03 : 0);
}

const int entrylength = 12; // "0x%02x, " twice
const int linelength = 4;   // numbers on a line of entries

// For every byte value its two entries, high nibble first, then a line end: the text
// for one number, copied in one move, the line end to be kept only after the fourth
// number of a line.
struct entrytable {
    char text[256][16];
};

constexpr entrytable makeentries()
{
    const char digits[] = "0123456789abcdef";
    entrytable table{};
    for (int value = 0; value < 256; ++value) {
        char *entry = table.text[value];
        const int halves[2] = {expandnibble(value >> 4), expandnibble(value)};
        for (int half : halves) {
            entry[0] = '0';
            entry[1] = 'x';
            entry[2] = digits[half >> 4];
            entry[3] = digits[half & 15];
            entry[4] = ',';
            entry[5] = ' ';
            entry += 6;
        }
        entry[0] = textwriter::lineend[0];
        entry[1] = textwriter::lineend[1];
    }
    return table;
}

inline constexpr entrytable numberentries = makeentries();

// The text of value, its two entries and a line end, at written: the line end is kept
// only if the next text is written after it.
inline void copyentries(unsigned char *written, int value)
{
    std::memcpy(written, numberentries.text[value], sizeof numberentries.text[0]);
}

// The two entries of value at written, and lineend (CR LF, or the LF of a file that
// keeps its line feeds) after the fourth number of a line; valuecount counts the
// numbers on the line. Gives the end of what it wrote; written has room for a number's
// whole text.
inline unsigned char *putnumber(unsigned char *written, int value, int &valuecount,
                                std::string_view lineend = textwriter::crlf)
{
    copyentries(written, value);
    if (++valuecount < linelength)
        return written + entrylength;
    valuecount = 0;
    std::memcpy(written + entrylength, lineend.data(), lineend.size());
    return written + entrylength + lineend.size();
}

#endif
