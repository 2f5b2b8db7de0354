// hexwiden tests: the pass over the shapes of real C files: sized arrays, preprocessor
// directives inside arrays, comments that a backslash continues.
#include "arrayfilerun.h"

#include <gtest/gtest.h>

namespace {

// The end of every output below: the array's closing line, then the two line ends of
// the end of the input.
const std::string closing = "\r\n};\r\n\r\n\r\n";

// Only the last bracket is doubled, as it counts the bytes of a row: f[128][8] becomes f[128][16].
// A plain number keeps its base and prefix, 0X1F (31) turning into 0X3E (62); a macro or
// expression is put in parentheses first, so that the factor applies to all of W * H / 4. The size
// has to be held back until the text after it shows "=" and "{", because a[2] in "x = a[2] + 1" is
// an index and must stay as it is.
const passcase sizecases[] = {
    {"a decimal size", "a[2] = {0x1B, 0xE4};\n", "a[4] = {\r\n0x03, 0xcf, 0xfc, 0x30, " + closing},
    {"a hex size", "a[0x20] = {1};\n", "a[0x40] = {\r\n0x00, 0x03, " + closing},
    {"a hex size in capitals", "a[0X1F] = {1};\n", "a[0X3E] = {\r\n0x00, 0x03, " + closing},
    {"a macro", "a[N] = {1};\n", "a[(N) * 2] = {\r\n0x00, 0x03, " + closing},
    {"an expression", "a[W * H / 4] = {1};\n", "a[(W * H / 4) * 2] = {\r\n0x00, 0x03, " + closing},
    {"no size", "a[] = {1};\n", "a[] = {\r\n0x00, 0x03, " + closing},
    {"rows nested", "f[128][8] = {{1}};\n",
     "f[128][16] = {\r\n{\r\n0x00, 0x03, \r\n}\r\n};\r\n\r\n\r\n"},
    {"rows flat", "f[2][2] = {1, 2, 3};\n",
     "f[2][4] = {\r\n0x00, 0x03, 0x00, 0x0c, 0x00, 0x0f, " + closing},
    {"an attribute", "a[2762] PROGMEM = {1};\n", "a[5524] PROGMEM = {\r\n0x00, 0x03, " + closing},
    {"an attribute with parentheses", "a[2] __attribute__((aligned(4))) = {1};\n",
     "a[4] __attribute__((aligned(4))) = {\r\n0x00, 0x03, " + closing},
    {"comments and line ends", "a[2] /* rows */\n= // pixels\n{1};\n",
     "a[4] /* rows */\r\n= // pixels\r\n{\r\n0x00, 0x03, " + closing},
    {"blanks in the brackets", "a[ 2 ] = {1};\n", "a[ 4 ] = {\r\n0x00, 0x03, " + closing},
    {"an index, not a size", "x = a[2] + 1; b = {1};\n",
     "x = a[2] + 1; b = {\r\n0x00, 0x03, " + closing},
    {"no = before the brace", "x[2] {1};\n", "x[2] {\r\n0x00, 0x03, " + closing},
    {"a string after the size", "x[2] = \"{\"; b = {1};\n",
     "x[2] = \"{\"; b = {\r\n0x00, 0x03, " + closing},
    {"two arrays", "a[1] = {1}; b[3] = {2};\n",
     "a[2] = {\r\n0x00, 0x03, \r\n}; b[6] = {\r\n0x00, 0x0c, " + closing},
    {"input ends in the clause", "a[2] = /* x", "a[2] = /* x\r\n"},
    {"a comment inside the brackets", "a[2 /* ] */] = {1};\n",
     "a[2 /* ] */] = {\r\n0x00, 0x03, " + closing},
    {"a line comment inside the brackets", "a[2 // x\n] = {1};\n",
     "a[2 // x\r\n] = {\r\n0x00, 0x03, " + closing},
};

// Several cases put text between the size and its brace, which must come out in its old order
// behind the doubled size.
TEST(convertarrayfile, doublesthesizeofanarray)
{
    for (const passcase &c : sizecases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.output, widen(c.input));
    }
}

// No condition is evaluated: the numbers of both the #if and the #else branch are widened. A "#"
// counts as a directive only when nothing but blanks precedes it on its line; after a number or a
// comment it merely separates, so "{1 #2}" holds two numbers. Numbers before a directive get a
// line end first, since it must start its own line.
const passcase directivecases[] = {
    {"#if, #else, #endif between rows", "a[] = {\n#if 1\n0x1B,\n#else\n0xE4,\n#endif\n};\n",
     "a[] = {\r\n#if 1\r\n0x03, 0xcf, \r\n#else\r\n0xfc, 0x30, \r\n#endif\r\n\r\n};\r\n\r\n\r\n"},
    {"indented", "{\n  #if A\n1\n  #endif\n}",
     "{\r\n#if A\r\n0x00, 0x03, \r\n#endif\r\n\r\n}\r\n\r\n"},
    {"continued by a backslash", "{1,\n#define X \\\n  2\n3}",
     "{\r\n0x00, 0x03, \r\n#define X \\\r\n  2\r\n0x00, 0x0f, \r\n}\r\n\r\n"},
    {"with a comment", "{1,\n#if A /* two\nlines */ \n2}",
     "{\r\n0x00, 0x03, \r\n#if A /* two\r\nlines */ \r\n0x00, 0x0c, \r\n}\r\n\r\n"},
    {"between nested rows", "{\n{1},\n#if B\n{2},\n#endif\n}",
     "{\r\n{\r\n0x00, 0x03, \r\n},\r\n#if B\r\n{\r\n0x00, 0x0c, \r\n},\r\n#endif\r\n}\r\n\r\n"},
    {"a # that does not start its line", "{1 #2}", "{\r\n0x00, 0x03, 0x00, 0x0c, \r\n}\r\n\r\n"},
    {"a # after a comment", "{1,\n/**/#2}", "{\r\n0x00, 0x03, 0x00, 0x0c, \r\n}\r\n\r\n"},
    {"input ends in a directive", "{1,\n#endif", "{\r\n0x00, 0x03, \r\n#endif\r\n"},
};

// After a directive among numbers, "}" still gets its own line end, which leaves an empty line;
// after one that follows a nested row it gets none, as the copied text already ends at a line's
// start.
TEST(convertarrayfile, copiesdirectivesinsideanarray)
{
    for (const passcase &c : directivecases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.output, widen(c.input));
    }
}

// A backslash right before the line end, LF or CR LF, carries a line comment on to the next line.
// In the first case the 2 is therefore comment text and only 1 and 3 are widened; outside arrays
// "b {1}" is copied and {2} is the first array.
const passcase splicecases[] = {
    {"inside an array", "{1, // 0x5c \\\n2,\n3}", "{\r\n0x00, 0x03, 0x00, 0x0f, \r\n}\r\n\r\n"},
    {"outside arrays", "// a \\\nb {1}\n{2}", "// a \\\r\nb {1}\r\n{\r\n0x00, 0x0c, \r\n}\r\n\r\n"},
    {"a backslash before the line end only", "// a \\ b\n{1}",
     "// a \\ b\r\n{\r\n0x00, 0x03, \r\n}\r\n\r\n"},
    {"CR LF line ends", "{1, // x \\\r\n2,\r\n3}", "{\r\n0x00, 0x03, 0x00, 0x0f, \r\n}\r\n\r\n"},
};

TEST(convertarrayfile, followsalinesplicedintoacomment)
{
    for (const passcase &c : splicecases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.output, widen(c.input));
    }
}

} // namespace
