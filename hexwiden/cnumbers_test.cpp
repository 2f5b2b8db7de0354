// hexwiden tests: C's integer and character constants, as a C source file's arrays
// hold them.
#include "cnumbers.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// One spelling and what its reader must make of it, shared by both tables below. A row that must
// be refused carries 0 in value, which is not compared.
struct constantcase {
    std::string text;
    bool valid;
    int value; // the low byte, where valid
};

// Just the low byte is kept: 4294967297 is 2^32 + 1 and gives 0x01, and 1'000 is 0x3E8 and gives
// 0xE8. A separator needs a digit on both sides, so 0'17 passes, its leading 0 being an octal
// digit, while 0x'1 fails.
const constantcase integercases[] = {
    {"0", true, 0x00},
    {"7", true, 0x07},
    {"255", true, 0xFF},
    {"256", true, 0x00},
    {"4294967297", true, 0x01},
    {"0x1b", true, 0x1B},
    {"0X1B", true, 0x1B},
    {"0x", false, 0},
    {"0x1g", false, 0},
    {"0b11000000", true, 0xC0},
    {"0B1", true, 0x01},
    {"0b", false, 0},
    {"0b12", false, 0},
    {"017", true, 0x0F},
    {"00", true, 0x00},
    {"08", false, 0},
    {"1u", true, 0x01},
    {"1U", true, 0x01},
    {"1l", true, 0x01},
    {"1LL", true, 0x01},
    {"0xFFul", true, 0xFF},
    {"1LLU", true, 0x01},
    {"1uLL", true, 0x01},
    {"1lL", false, 0},
    {"1uu", false, 0},
    {"1lul", false, 0},
    {"1.0", false, 0},
    {"1e3", false, 0},
    {"", false, 0},
    {"x1", false, 0},
    {"1'000", true, 0xE8},
    {"0x1'FF", true, 0xFF},
    {"0b1010'0101", true, 0xA5},
    {"0'17", true, 0x0F},
    {"1'000u", true, 0xE8},
    {"1''0", false, 0},
    {"1'", false, 0},
    {"0x'1", false, 0},
    {"1'u", false, 0},
};

TEST(integerconstant, readsCintegers)
{
    for (const constantcase &c : integercases) {
        SCOPED_TRACE(c.text);
        unsigned char value = 0;
        EXPECT_EQ(c.valid, integerconstant(c.text, value));
        // A refused text may still have set value: 1.0 stores 1 before its rest, .0, fails as a
        // suffix. So value counts only after true.
        if (c.valid) {
            EXPECT_EQ(c.value, value);
        }
    }
}

// An octal escape takes three digits at most, so \1234 leaves its 4 over and fails; a hex escape
// has no such limit, and \x1ff keeps its low byte, 0xFF.
const constantcase charactercases[] = {
    {"'A'", true, 0x41},     {"' '", true, 0x20},      {"'\\n'", true, 0x0A},
    {"'\\t'", true, 0x09},   {"'\\0'", true, 0x00},    {"'\\''", true, 0x27},
    {"'\\\"'", true, 0x22},  {"'\\\\'", true, 0x5C},   {"'\\?'", true, 0x3F},
    {"'\\a'", true, 0x07},   {"'\\177'", true, 0x7F},  {"'\\1234'", false, 0},
    {"'\\x1b'", true, 0x1B}, {"'\\x1ff'", true, 0xFF}, {"'\\x'", false, 0},
    {"'\\8'", false, 0},     {"'\\q'", false, 0},      {"''", false, 0},
    {"'ab'", false, 0},      {"'\\'", false, 0},       {"'\xc3\xa9'", false, 0},
    {"'\xe9'", true, 0xE9},  {"A", false, 0},          {"'A", false, 0},
};

TEST(characterconstant, readsCcharacters)
{
    for (const constantcase &c : charactercases) {
        SCOPED_TRACE(c.text);
        unsigned char value = 0;
        EXPECT_EQ(c.valid, characterconstant(c.text, value));
        if (c.valid) {
            EXPECT_EQ(c.value, value);
        }
    }
}

} // namespace
