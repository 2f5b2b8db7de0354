// hexwiden: the declaration that a C source file's "{" follows, read a character at a
// time, so that only the initialisers of byte arrays are widened.
#include "declarations.h"
#include "ctext.h"

#include <algorithm>
#include <iterator>

namespace {

const char *const bytetypes[] = {
    "char", "int8_t", "uint8_t", "int_least8_t", "uint_least8_t", "u8",
    "s8",   "UINT8",  "INT8",    "BYTE",         "byte",
};

} // namespace

bool isbytetype(const std::string &word)
{
    return std::any_of(std::begin(bytetypes), std::end(bytetypes),
                       [&](const char *type) { return word == type; });
}

void declarationreader::see(int c)
{
    if (isidentifier(c)) {
        if (word.size() < longestword)
            word += static_cast<char>(c);
        else
            cut = true;
        return;
    }
    endword();
    if (iswhite(c))
        return;
    const bool outside = atlevel();
    equals = false;
    switch (c) {
    case '<': // a template's arguments: their words are not the declaration's
        angles += brackets == 0 && parentheses == 0 ? 1 : 0;
        break;
    case '>':
        if (angles > 0 && brackets == 0 && parentheses == 0)
            --angles;
        break;
    case '(':
        ++parentheses;
        break;
    case ')':
        parentheses -= parentheses > 0 ? 1 : 0;
        break;
    case '[':
        if (outside && !sized) {
            name = lastword;
            sized = true;
        }
        ++brackets;
        break;
    case ']':
        brackets -= brackets > 0 ? 1 : 0;
        break;
    case '*':
        pointer = pointer || brackets == 0;
        break;
    case '=':
        equals = outside;
        break;
    case ',':
        if (outside) { // the next declarator, of the same type
            pointer = false;
            sized = false;
            name.clear();
        }
        break;
    default:
        break;
    }
}

void declarationreader::endword()
{
    if (word.empty())
        return;
    if (atlevel()) {
        bytetype = bytetype || (!cut && isbytetype(word));
        lastword = cut ? std::string() : word;
        equals = false;
    }
    word.clear();
    cut = false;
}
