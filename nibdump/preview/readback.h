// nibdump: a picture's text read back as a C compiler reads its arrays, to show what
// a program that includes it will draw.
#ifndef NIBDUMP_PREVIEW_READBACK_H
#define NIBDUMP_PREVIEW_READBACK_H

#include "console/blockwriter.h"

#include <cstdint>
#include <vector>

// The entries ("0x1f," or "0x001f,") of each array of the text that it takes, each
// array in turn: from its "{" to its "}".
class textreadback : public blockwatcher {
  public:
    void take(const unsigned char *bytes, std::size_t length) override;
    // The entries of each array taken so far, the first array first.
    const std::vector<std::vector<std::uint32_t>> &arrays() const { return read; }
    // Forgets the arrays read, for the next picture's text.
    void clear() { read.clear(); }

  private:
    std::vector<std::vector<std::uint32_t>> read;
    bool inarray = false;
    bool innumber = false;
    unsigned char last = 0; // the character before
    std::uint32_t number = 0;
};

#endif
