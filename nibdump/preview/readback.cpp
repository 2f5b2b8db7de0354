// nibdump: a picture's text read back as a C compiler reads its arrays.
#include "readback.h"

namespace {

// The value of a hex digit, or -1 for another character.
int hexvalue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

void textreadback::take(const unsigned char *bytes, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = bytes[i];
        if (!inarray) { // declarations hold no braces
            if (c == '{') {
                read.emplace_back();
                inarray = true;
            }
        } else if (c == '}') {
            inarray = false;
            innumber = false;
        } else if (innumber && hexvalue(c) >= 0) {
            number = number << 4 | static_cast<std::uint32_t>(hexvalue(c));
        } else if (innumber && c == ',') {
            read.back().push_back(number);
            innumber = false;
        } else if ((c == 'x' || c == 'X') && last == '0') {
            innumber = true;
            number = 0;
        }
        last = c;
    }
}
