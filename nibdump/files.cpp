// nibdump: the answers typed at the prompts.
#include "nibdump.h"

namespace {

// Blank, tab, line end, vertical tab, form feed or carriage return.
bool iswhite(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

std::string readname(std::FILE *answers)
{
    int c = std::getc(answers);
    while (c != EOF && iswhite(c))
        c = std::getc(answers);
    std::string name;
    while (c != EOF && !iswhite(c)) {
        name += static_cast<char>(c);
        c = std::getc(answers);
    }
    if (c != EOF)
        std::ungetc(c, answers); // the white space after a name stays unread
    return name;
}
