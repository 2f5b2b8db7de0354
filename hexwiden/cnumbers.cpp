// hexwiden: the entries of a C source file's arrays, C's integer and character
// constants, each widened as the array file's numbers are.
#include "cnumbers.h"
#include "console/quoting.h"
#include "ctext.h"
#include "entries.h"
#include "fastscan.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

bool isdecimal(int c)
{
    return c >= '0' && c <= '9';
}

// The value of digit c in base, or -1 if it is none of its digits.
int digitvalue(int c, unsigned int base)
{
    const int digit = hexvalue(c);
    return digit >= 0 && static_cast<unsigned int>(digit) < base ? digit : -1;
}

// True for an integer suffix: u, l, ll, and u with either, in either case (but not lL).
bool isintegersuffix(std::string suffix)
{
    std::replace(suffix.begin(), suffix.end(), 'U', 'u');
    const char *const suffixes[] = {"",   "u",  "l",  "L",   "ll",  "LL",  "ul",
                                    "uL", "lu", "Lu", "ull", "uLL", "llu", "LLu"};
    return std::any_of(std::begin(suffixes), std::end(suffixes),
                       [&](const char *known) { return suffix == known; });
}

// True if the next character, a "'", is a digit separator in a number that starts with
// c and goes on after it (C23, C++14): "1'000", "0x1'FF".
bool separatesdigits(textreader &in, int c)
{
    if (!isdecimal(c))
        return false;
    std::size_t count = 0;
    const unsigned char *bytes = in.ahead(2, count);
    return count >= 2 && isidentifier(bytes[1]);
}

// The text of a token that starts with c, already read, and goes on as far as one of
// its kind: an identifier or a number's letters and digits, a string literal, or c
// alone. Long tokens are cut short.
std::string token(textreader &in, int c)
{
    const std::size_t longest = 64;
    std::string text(1, static_cast<char>(c));
    if (isidentifier(c) || c == '.') {
        for (int next = in.peek();
             (isidentifier(next) || next == '.' || (next == '\'' && separatesdigits(in, c))) &&
             text.size() < longest;
             next = in.peek())
            text += static_cast<char>(in.get());
    } else if (c == '"' || c == '\'') {
        for (int next = in.peek(); next != endofinput && next != '\n' && text.size() < longest;
             next = in.peek()) {
            text += static_cast<char>(in.get());
            if (next == c)
                break;
            if (next == '\\' && in.peek() != endofinput && in.peek() != '\n')
                text += static_cast<char>(in.get());
        }
    }
    if (text.size() >= longest)
        text += "...";
    return text;
}

} // namespace

bool integerconstant(const std::string &text, unsigned char &value)
{
    if (text.empty() || !isdecimal(text[0]))
        return false;
    unsigned int base = 10;
    std::size_t at = 0;
    if (text[0] == '0' && text.size() > 1 && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        at = 2;
    } else if (text[0] == '0' && text.size() > 1 && (text[1] == 'b' || text[1] == 'B')) {
        base = 2;
        at = 2;
    } else if (text[0] == '0') {
        base = 8; // its leading 0 a digit too
    }
    const std::size_t first = at;
    std::uint32_t number = 0; // high bits shift out: the low byte counts
    for (; at < text.size(); ++at) {
        const int digit = digitvalue(text[at], base);
        if (digit >= 0) {
            number = number * base + static_cast<std::uint32_t>(digit);
            continue;
        }
        // A digit separator stands between two digits.
        if (text[at] != '\'' || at == first || at + 1 == text.size() ||
            digitvalue(text[at + 1], base) < 0)
            break;
    }
    if (at == first)
        return false;
    value = static_cast<unsigned char>(number & 0xFF);
    return isintegersuffix(text.substr(at));
}

bool characterconstant(const std::string &text, unsigned char &value)
{
    if (text.size() < 3 || text.front() != '\'' || text.back() != '\'')
        return false;
    const std::string inside = text.substr(1, text.size() - 2);
    if (inside[0] != '\\') {
        value = static_cast<unsigned char>(inside[0]);
        return inside.size() == 1 && inside[0] != '\'' && inside[0] != '\n';
    }
    if (inside.size() < 2)
        return false;
    const char simple[] = "'\"?\\abfnrtv";
    const char meaning[] = "'\"?\\\a\b\f\n\r\t\v";
    if (const char *known = std::strchr(simple, inside[1]); known && inside[1] != 0) {
        value = static_cast<unsigned char>(meaning[known - simple]);
        return inside.size() == 2;
    }
    const bool hex = inside[1] == 'x';
    const unsigned int base = hex ? 16 : 8;
    std::size_t at = hex ? 2 : 1;
    const std::size_t first = at;
    std::uint32_t number = 0;
    for (int digit;
         at < inside.size() && (hex || at < 4) && (digit = digitvalue(inside[at], base)) >= 0; ++at)
        number = number * base + static_cast<std::uint32_t>(digit);
    value = static_cast<unsigned char>(number & 0xFF);
    return at > first && at == inside.size();
}

bool centries::startsentry(int c) const
{
    return !iswhite(c) && c != ',' && c != '/' && c != '#' && c != '{' && c != '}';
}

int centries::convert(textreader &in, textwriter &out, int &valuecount)
{
    const std::string_view lineend = out.lineending();
    const vectorform constants{true, lineend, unitof(scan)};
    bool afternumber = false; // a number stands since the last comma
    // The vector scan is tried where a run of constants may start: here, after a comma
    // and after a directive's line.
    bool runmaystart = usesvectors(scan);
    for (;;) {
        if (runmaystart)
            convertvector(in, out, valuecount, constants);
        runmaystart = false;
        int c = in.get();
        const cstart starts = startof(c, in);
        if (starts == cstart::comment) {
            if (!passcomment<textwriter>(in, nullptr))
                return endofinput;
            continue;
        }
        if (starts == cstart::directive) { // a line of its own: it separates numbers
            if (!copydirectiveline(in, out, valuecount))
                return endofinput;
            afternumber = false;
            runmaystart = usesvectors(scan);
            continue;
        }
        if (iswhite(c))
            continue;
        if (c == ',') {
            afternumber = false;
            runmaystart = usesvectors(scan);
            continue;
        }
        if (c == '{' || c == '}' || c == endofinput)
            return c;
        if (afternumber)
            return refuse(token(in, c), in, " follows a number without a comma");

        const bool negative = c == '-';
        if (c == '-' || c == '+')
            do
                c = in.get();
            while (iswhite(c));
        if (c == endofinput)
            return c;
        const std::string text = token(in, c);
        unsigned char value = 0;
        const bool number =
            c == '\'' ? characterconstant(text, value) : integerconstant(text, value);
        if (!number)
            return refuse(text, in, " is not a number");
        if (negative)
            value = static_cast<unsigned char>(0u - value);
        unsigned char *limit = nullptr;
        unsigned char *room = out.room(sizeof numberentries.text[0], limit);
        out.commit(putnumber(room, value, valuecount, lineend));
        afternumber = true;
    }
}

int centries::refuse(const std::string &text, const textreader &in, const char *why)
{
    refused = quoted(text) + why;
    if (hint)
        refused += " (name the arrays to widen with --array)";
    line = in.line(); // a token holds no line end: its last character is on its line
    return refusedentry;
}
