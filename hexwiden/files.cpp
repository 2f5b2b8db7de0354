// hexwiden: the answers typed at the prompts.
#include "hexwiden.h"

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
