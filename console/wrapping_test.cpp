// Tests of the console layer: text laid out in lines.
#include "wrapping.h"

#include <gtest/gtest.h>

namespace {

// Runs wrapwords over a table of texts and widths and compares each result, line breaks included,
// with the lines expected.
struct wrapcase {
    const char *name;
    const char *text;
    std::size_t width;
    const char *lines;
};

// In 10 columns "abcd efghi" just fits (4 + 1 + 5), while "abcd efghij" would take 11 and breaks
// at the blank.
const wrapcase wrapcases[] = {
    {"nothing", "", 10, ""},
    {"one line", "a bc def", 10, "a bc def"},
    {"a line filled to its width", "abcd efghi", 10, "abcd efghi"},
    {"a word past the width", "abcd efghij", 10, "abcd\nefghij"},
    {"blanks of any kind between words", "  ab\t\tcd\n ef  ", 5, "ab cd\nef"},
    {"a word longer than a line", "a abcdefghijkl b", 5, "a\nabcdefghijkl\nb"},
};

TEST(wrapwords, fillseachlinewiththewordsthatfit)
{
    for (const wrapcase &c : wrapcases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.lines, wrapwords(c.text, c.width));
    }
}

} // namespace
