// hexwiden: the entries of a C source file's arrays, C's integer and character
// constants, each widened as the array file's numbers are.
#ifndef HEXWIDEN_CNUMBERS_H
#define HEXWIDEN_CNUMBERS_H

#include "arrays.h"
#include "numbers.h"
#include "textio.h"

#include <cstdint>
#include <string>

// The low byte of a C integer constant: decimal, hex after "0x" or "0X", binary after
// "0b" or "0B", octal after a leading "0", with an integer suffix (u, l, ll and their
// pairs, in either case); false if text is no such constant.
bool integerconstant(const std::string &text, unsigned char &value);

// The low byte of a C character constant of one character, its quotes included: 'A',
// '\x1b', '\n', '\0', '\177'; false if text is no such constant.
bool characterconstant(const std::string &text, unsigned char &value);

// The entries of a C source file's array: integer and character constants, each after
// an optional "+" or "-", separated by commas. Anything else ends the run: refusal()
// then says what stands where, and refusedline() on which line. With the vector scan,
// runs of hex constants each followed by its comma are taken 64 bytes at a time; the
// rest, a token at a time.
class centries : public entryreader {
  public:
    // hint: the refusal ends by saying that --array names the arrays to widen.
    explicit centries(bool hint, numberscan scan = numberscan::vector) : hint(hint), scan(scan) {}
    int convert(textreader &in, textwriter &out, int &valuecount) override;
    bool startsentry(int c) const override;

    const std::string &refusal() const { return refused; }
    std::uintmax_t refusedline() const { return line; }

  private:
    // Refuses the entry whose text in has just given, for why; gives refusedentry.
    int refuse(const std::string &text, const textreader &in, const char *why);

    const bool hint;
    const numberscan scan;
    std::string refused;
    std::uintmax_t line = 0;
};

#endif
