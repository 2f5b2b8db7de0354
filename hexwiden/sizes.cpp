// hexwiden: the size of an array in its declaration, doubled with its entries.
#include "sizes.h"

#include <cstdint>

namespace {

// The value of the digits of text from first on in base (10 or 16); false if one is
// no digit of it, there is none, or the value doubled does not fit 64 bits.
bool literalvalue(const std::string &text, std::size_t first, unsigned int base,
                  std::uint64_t &value)
{
    value = 0;
    if (first >= text.size())
        return false;
    for (std::size_t at = first; at < text.size(); ++at) {
        const int digit = hexvalue(static_cast<unsigned char>(text[at]));
        if (digit < 0 || static_cast<unsigned int>(digit) >= base)
            return false;
        if (value > (UINT64_MAX / 2 - static_cast<unsigned int>(digit)) / base)
            return false;
        value = value * base + static_cast<unsigned int>(digit);
    }
    return true;
}

// value in hex digits, in capitals if capitals.
std::string hexdigits(std::uint64_t value, bool capitals)
{
    const char *const digits = capitals ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    do {
        text.insert(text.begin(), digits[value % 16]);
        value /= 16;
    } while (value > 0);
    return text;
}

// size's literal, doubled; empty if it is no decimal or hex literal.
std::string doubledliteral(const std::string &size)
{
    std::uint64_t value = 0;
    if (size.size() > 2 && size[0] == '0' && (size[1] == 'x' || size[1] == 'X')) {
        if (!literalvalue(size, 2, 16, value))
            return "";
        // The digits' case where they have letters, else the prefix's.
        bool capitals = size[1] == 'X';
        for (std::size_t at = 2; at < size.size(); ++at)
            if (size[at] > '9')
                capitals = size[at] <= 'F';
        return size.substr(0, 2) + hexdigits(value * 2, capitals);
    }
    if ((size[0] == '0' && size.size() > 1) || !literalvalue(size, 0, 10, value))
        return ""; // an octal literal, a suffix, a name or an expression
    return std::to_string(value * 2);
}

// text, as it stands, to out.
void writetext(textwriter &out, const std::string &text)
{
    for (const char c : text)
        out.put(static_cast<unsigned char>(c));
}

} // namespace

std::string doubledsize(const std::string &size)
{
    const std::size_t first = size.find_first_not_of(" \t\n\r\f\v");
    if (first == std::string::npos)
        return size;
    const std::size_t end = size.find_last_not_of(" \t\n\r\f\v") + 1;
    const std::string core = size.substr(first, end - first);
    std::string doubled = doubledliteral(core);
    if (doubled.empty())
        doubled = "(" + core + ") * 2";
    return size.substr(0, first) + doubled + size.substr(end);
}

void heldsize::begin()
{
    stage = clause::size;
    text.text = "[";
    depth = 0;
}

bool heldsize::take(int c)
{
    if (text.text.size() >= mostheld || c == '"' || c == '\'')
        return false;
    switch (stage) {
    case clause::none:
        return false;
    case clause::size:
        if (c == '{' || c == '}' || c == ';' || c == '=')
            return false;
        if (c == ']') {
            sizeend = text.text.size();
            stage = clause::after;
        }
        break;
    case clause::after:
        if (c == '(') {
            depth = 1;
            stage = clause::attribute;
        } else if (c == '=') {
            stage = clause::equals;
        } else if (!iswhite(c) && !isidentifier(c)) {
            return false;
        }
        break;
    case clause::attribute:
        if (c == ';' || c == '{' || c == '}')
            return false;
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (depth == 0)
            stage = clause::after;
        break;
    case clause::equals:
        if (!iswhite(c))
            return false;
        break;
    }
    text.put(c);
    return true;
}

void heldsize::writeheld(textwriter &out, bool opens)
{
    const std::string &held = text.text;
    if (opens && stage == clause::equals)
        writetext(out, "[" + doubledsize(held.substr(1, sizeend - 1)) + held.substr(sizeend));
    else
        writetext(out, held);
    text.text.clear();
    stage = clause::none;
}

passed passoutside(textreader &in, textwriter &out, heldsize &held, int c)
{
    if (c == '[') {
        held.release(out, false);
        held.begin();
        return passed::code;
    }
    const bool comment = startof(c, in) == cstart::comment;
    if (comment && held.takescomment()) {
        held.comment()->put(c);
        if (!passcomment(in, held.comment())) {
            held.release(out, false);
            return passed::cutoff;
        }
        return passed::comment;
    }
    if (!comment && held.holding() && held.take(c))
        return passed::code;
    held.release(out, false); // a comment inside the brackets ends a clause too
    out.put(c);
    if (comment)
        return passcomment(in, &out) ? passed::comment : passed::cutoff;
    if (c == '"' || c == '\'')
        return copyliteral(in, out, c) ? passed::literal : passed::cutoff;
    return passed::code;
}
