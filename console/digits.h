// The console layer: the digits that both tools read in numbers.
#ifndef CONSOLE_DIGITS_H
#define CONSOLE_DIGITS_H

// The value of hex digit c, or -1 if c is none (the end of input included).
constexpr int hexvalue(int c)
{
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
}

#endif
