// hexwiden tests: the size in an array's declaration, doubled with its entries.
#include "sizes.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct sizecase {
    const char *size;
    const char *doubled;
};

const sizecase sizecases[] = {
    {"2", "4"},
    {"576", "1152"},
    {"0", "0"},
    {"0x20", "0x40"},
    {"0X1F", "0X3E"},
    {"0x1f", "0x3e"},
    {"0x50", "0xa0"},
    {"0X50", "0XA0"},
    {"0xfF", "0x1FE"}, // the case of the last letter
    {"", ""},
    {"  ", "  "},
    {" 2 ", " 4 "},
    {"N", "(N) * 2"},
    {"W * H / 4", "(W * H / 4) * 2"},
    {" N ", " (N) * 2 "},
    {"010", "(010) * 2"}, // octal
    {"2u", "(2u) * 2"},
    {"0x", "(0x) * 2"},
    {"0xg", "(0xg) * 2"},
    {"9223372036854775807", "18446744073709551614"},
    {"9223372036854775808", "(9223372036854775808) * 2"}, // doubled, it would not fit
};

TEST(doubledsize, doublesaliteralinitsownform)
{
    for (const sizecase &c : sizecases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(c.doubled, doubledsize(c.size));
    }
}

} // namespace
