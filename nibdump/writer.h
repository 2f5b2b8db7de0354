// nibdump: the text file's content, from the WIDTH line to the initialiser's end.
#ifndef NIBDUMP_WRITER_H
#define NIBDUMP_WRITER_H

#include "bitmap.h"
#include "console/blockwriter.h"
#include "rowsource.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The text file's block: text gathered 1 MiB at a time; tests and fuzzing choose
// small ones.
const std::size_t textblocksize = std::size_t{1024} * 1024;

// The two lowercase hex digit characters of a byte.
struct hexdigits {
    char high; // of bits 7..4
    char low;  // of bits 3..0
};

constexpr char hexdigit(int nibble)
{
    return static_cast<char>(nibble <= 9 ? nibble + 0x30 : nibble + 0x57);
}

constexpr hexdigits hexconvert(unsigned char value)
{
    return {hexdigit(value >> 4), hexdigit(value & 0x0F)};
}

// How a picture is declared: "#define <macroprefix>WIDTH", "#define <macroprefix>HEIGHT"
// and "<type> <name>[] = {". As it stands, the text of a picture that is not named.
struct declaration {
    std::string macroprefix; // "" or, for a picture named heart, "HEART_"
    std::string type = "char";
    std::string name = "bitmap";
};

// The two "#define" lines and the initialiser's opening line.
void writepreamble(blockwriter &textfile, geometry size, const declaration &declared);

// The entries of a picture's pixels, fed its 4-bit rows top row first: each pixel
// inverted (15 - p), two to an entry "0x%c%c," with no break between rows, a line
// feed after every eighth entry of the array. Rows may come in pieces of any size.
class pixelentries {
  public:
    pixelentries(blockwriter &textfile, std::int32_t width);

    // The next count bytes of the rows, (width + 1) / 2 bytes a row, the left pixel
    // of each byte in its high nibble; an odd width ignores a row's last low nibble.
    void put(const unsigned char *rows, std::size_t count);
    // After the last row: an odd number of pixels ends with an entry whose missing
    // pixel counts as index 0.
    void finish();

  private:
    void putbytes(const unsigned char *bytes, std::size_t count);
    void putone(unsigned char byte);
    void putshifted(const unsigned char *bytes, std::size_t count);

    blockwriter &textfile;
    const std::size_t rowbytes;
    const bool oddwidth;
    std::size_t rowleft;   // bytes of the current row still to come
    bool carrying = false; // a pixel waits for its pair, after an odd row
    unsigned int carry = 0;
    int linecount = 0; // entries on the current line, 0 to 7
};

// The line that closes the initialiser.
void writeclosing(blockwriter &textfile);

// The whole text of a picture: the preamble, the entries of every pixel, pulled from
// rows until the last, and the closing line. False, with no closing line, if a read
// of the rows fails on the way.
bool writepicture(blockwriter &textfile, geometry size, rowsource &rows,
                  const declaration &declared = {});

#endif
