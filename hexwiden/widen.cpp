// hexwiden: the conversion pass, from array text to widened array text.
#include "hexwiden.h"

#include <cstdint>

namespace {

const int entrylength = 12; // "0x%02x, " twice

// The two entries of every byte value, high nibble first, as the pass writes them.
struct entrytable {
    char text[256][entrylength];
};

constexpr entrytable makeentries()
{
    const char digits[] = "0123456789abcdef";
    entrytable table{};
    for (int value = 0; value < 256; ++value) {
        char *entry = table.text[value];
        const int halves[2] = {expandnibble(value >> 4), expandnibble(value)};
        for (int half : halves) {
            entry[0] = '0';
            entry[1] = 'x';
            entry[2] = digits[half >> 4];
            entry[3] = digits[half & 15];
            entry[4] = ',';
            entry[5] = ' ';
            entry += 6;
        }
    }
    return table;
}

constexpr entrytable entries = makeentries();

// The value of hex digit c, or -1 if c is none.
int hexdigit(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The numbers of one array, after its "{": returns the "}" that ends it, or endofinput.
int convertarray(textreader &in, textwriter &out)
{
    int valuecount = 0;
    for (;;) {
        const scanresult number = scannumber(in);
        if (number.found) {
            out.putraw(entries.text[number.value], entrylength);
            if (++valuecount == 4) {
                out.put('\n');
                valuecount = 0;
            }
        }
        if (number.separator == '}' || number.separator == endofinput)
            return number.separator;
    }
}

} // namespace

scanresult scannumber(textreader &in)
{
    int c = in.get();
    while (iswhite(c))
        c = in.get();
    const bool negative = c == '-';
    if (c == '-' || c == '+')
        c = in.get();
    bool found = false;
    if (c == '0') {
        c = in.get();
        if (c == 'x' || c == 'X')
            c = in.get();
        else
            found = true; // a '0' that no 'x' follows is a digit
    }
    std::uint32_t value = 0;
    for (int digit = hexdigit(c); digit >= 0; digit = hexdigit(c)) {
        value = value << 4 | static_cast<std::uint32_t>(digit);
        found = true;
        c = in.get();
    }
    if (negative)
        value = 0u - value;
    return {found, static_cast<unsigned char>(value & 0xFF), c};
}

void convertpass(textreader &in, textwriter &out)
{
    for (;;) {
        int c = in.get();
        while (c != endofinput) {
            out.put(c);
            if (c == '{')
                break;
            c = in.get();
        }
        out.put('\n');
        const int closing = c == endofinput ? endofinput : convertarray(in, out);
        out.put('\n');
        if (closing == endofinput)
            return;
        out.put('}');
    }
}
