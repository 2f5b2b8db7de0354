// hexwiden: the declaration that a C source file's "{" follows, read a character at a
// time, so that only the initialisers of byte arrays are widened.
#ifndef HEXWIDEN_DECLARATIONS_H
#define HEXWIDEN_DECLARATIONS_H

#include <cstddef>
#include <cstdint>
#include <string>

// True for a one-byte element type: char, int8_t, uint8_t, int_least8_t,
// uint_least8_t, u8, s8, UINT8, INT8, BYTE, byte.
bool isbytetype(const std::string &word);

// What the code since the last ";", "{" or "}" declares, seen a character at a time:
// the characters of code only, a comment seen as a blank, a literal as its quote, a
// directive not at all. At a "{", it tells whether the "{" opens an array's
// initialiser, "NAME[...]... = {", and the array's name and element type.
class declarationreader {
  public:
    void see(int c);
    // Forgets the declaration: after a ";", or a block's "{" or "}".
    void reset() { *this = declarationreader(); }
    // After an initialiser's "}": the next declarator may follow a ",".
    void afterinitializer() { equals = false; }

    // True if the next "{" opens an initialiser: "=" came last.
    bool opensinitializer() const { return equals && word.empty(); }
    // True if the next "{" opens an array's initialiser: "NAME[...]... =".
    bool opensarray() const { return opensinitializer() && sized; }
    // An identifier is kept to this many characters: the reader's memory stays flat
    // whatever the file holds. A longer one is no byte type and names no array.
    static const std::size_t longestword = 1024;

    // The array's name: the identifier right before the declarator's first "["; empty
    // for one longer than longestword.
    const std::string &arrayname() const { return name; }
    // True if the array's elements are bytes: a byte type among the declaration's
    // words, and no "*" in its declarator.
    bool holdsbytes() const { return bytetype && !pointer; }

  private:
    void endword();
    // True outside parentheses, brackets and a template's arguments: at the level of
    // the declaration's words and declarators.
    bool atlevel() const { return parentheses == 0 && brackets == 0 && angles == 0; }

    std::string word;     // the identifier being read, at most longestword characters
    std::string lastword; // the last identifier read at the declarator's level
    std::string name;
    bool cut = false; // word is longer than it holds
    bool bytetype = false;
    bool pointer = false;
    bool sized = false;  // the declarator's "[" has come
    bool equals = false; // "=" came last, blanks aside
    std::uintmax_t parentheses = 0;
    std::uintmax_t brackets = 0;
    std::uintmax_t angles = 0;
};

#endif
