// hexwiden: the size of an array in its declaration, doubled with its entries.
#ifndef HEXWIDEN_SIZES_H
#define HEXWIDEN_SIZES_H

#include "ctext.h"
#include "textio.h"

#include <cstddef>
#include <string>

// size, the text between an array's last "[" and "]", for twice as many entries: a
// decimal or hex literal doubled in the same base, case and prefix ("2": "4", "0X1F":
// "0X3E"); an empty size as it stands; any other size as "(SIZE) * 2". Blanks around
// it stay.
std::string doubledsize(const std::string &size);

// The text outside arrays from a "[" on, held back while it may still be the size of
// the array whose "{" comes next: "[SIZE]" (no comment inside), then blanks, comments
// and attributes (an identifier such as PROGMEM, or a name and its parentheses,
// __attribute__((...))), then "=", then blanks and comments.
class heldsize {
  public:
    static const std::size_t mostheld = 4096; // longer text is no size clause

    bool holding() const { return stage != clause::none; }
    // Starts holding at a "[", read and not yet written.
    void begin();
    // Holds c if it can go on the clause; false (and c not held) if it can't.
    bool take(int c);
    // True if a comment may stand here: after the "]", not inside the brackets.
    bool takescomment() const { return holding() && stage != clause::size; }
    // Where a comment's text goes while the clause is held.
    heldtext *comment() { return &text; }
    // Writes the text held to out, the size doubled if the "{" of an array follows
    // (opens) the whole clause; then holds nothing.
    void release(textwriter &out, bool opens)
    {
        if (holding())
            writeheld(out, opens);
    }

  private:
    enum class clause { none, size, after, attribute, equals };

    void writeheld(textwriter &out, bool opens);

    clause stage = clause::none;
    heldtext text;
    std::size_t sizeend = 0; // where the "]" stands in the text
    int depth = 0;           // parentheses open in an attribute
};

// What passing a character of the text outside arrays passed.
enum class passed {
    code,    // the character alone, written or held
    comment, // a whole comment, written or held
    literal, // a whole string or character literal, written
    cutoff,  // the input ended inside a comment or a literal
};

// Passes c, a character of the text outside arrays (not a "{"), read, with the comment
// or literal that it starts: written to out, or held with the size clause that held
// holds, which a "[" starts and anything that can't go on it ends and writes.
passed passoutside(textreader &in, textwriter &out, heldsize &held, int c);

#endif
