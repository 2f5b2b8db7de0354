// nibdump: bytes of pixels written as the initialiser's entries, "0x%02x," eight to
// a line; and 16-bit numbers, "0x%04x,", on the same lines.
#ifndef NIBDUMP_WRITE_BYTEENTRIES_H
#define NIBDUMP_WRITE_BYTEENTRIES_H

#include "console/blockwriter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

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

// An entry as stored: "0x", two digits, a comma; padded to 8 bytes, to be copied in
// one move.
using entrytext = std::array<char, 8>;

// Where the bytes of pixels go once they are laid out: their entries, or a stage that
// orders them first.
class bytesink {
  public:
    virtual void put(const unsigned char *bytes, std::size_t count) = 0;

  protected:
    bytesink() = default;
    bytesink(const bytesink &) = default;
    bytesink &operator=(const bytesink &) = default;
    ~bytesink() = default;
};

// The entries of the array's bytes as they come: "0x", two lowercase hex digits and a
// comma each (four digits for a 16-bit number), a line feed after every eighth entry
// of the array. Inverted, each byte
// is written as its complement: each pixel p of the byte's N-bit pixels as 2^N - 1 - p.
class byteentries final : public bytesink {
  public:
    byteentries(blockwriter &textfile, bool invert);

    void put(const unsigned char *bytes, std::size_t count) override;
    void putone(unsigned char byte);
    // Bytes that are not pixels (a palette's), never inverted, on the same lines.
    void putplain(const unsigned char *bytes, std::size_t count);
    // Entries of bits bits (8: bytes, as putplain; 16: "0x%04x,") on the same lines.
    void putentries(const std::vector<std::uint32_t> &entries, unsigned int bits);
    // 16-bit numbers, "0x%04x,", each from two bytes in memory order, low byte first;
    // a piece may end between a number's two bytes.
    void putwords(const unsigned char *bytes, std::size_t count);
    // The entries written so far.
    std::uint64_t count() const { return written; }

  private:
    void putwith(const entrytext *texts, const unsigned char *bytes, std::size_t count);
    void putonewith(const entrytext *texts, unsigned char byte);
    // Commits the entry that ends at to, with a line feed after every eighth.
    void endentry(unsigned char *to);

    blockwriter &textfile;
    const entrytext *const table; // the text of each byte
    int linecount = 0;            // entries on the current line, 0 to 7
    std::uint64_t written = 0;
    bool halfword = false; // a number's low byte waits for its high byte
    unsigned char lowbyte = 0;
};

// Bytes handed on as 16-bit numbers of entries, each from two bytes in memory order.
class wordsink final : public bytesink {
  public:
    explicit wordsink(byteentries &entries) : entries(entries) {}
    void put(const unsigned char *bytes, std::size_t count) override
    {
        entries.putwords(bytes, count);
    }

  private:
    byteentries &entries;
};

#endif
