// The console layer: text laid out in lines for a terminal.
#ifndef CONSOLE_WRAPPING_H
#define CONSOLE_WRAPPING_H

#include <cstddef>
#include <string>

// The words of text, split at blanks, as lines of at most width columns, each line
// holding as many words as fit (a longer word a line of its own), the lines joined by
// "\n", none after the last.
std::string wrapwords(const std::string &text, std::size_t width);

#endif
