// hexwiden tests: an array file read whole: comments, literals and nested arrays.
#include "arrayfilerun.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Each bit becomes two equal bits: 0x1B is 00011011, widened to 0000001111001111 and written 0x03,
// 0xcf. Numbers are hex with or without 0x, and only their low eight bits count, so 1081 and -0x7F
// both come out as 0x81 does. A fourth number ends its line, and convertarray puts a line end
// before "}" whatever came last, hence the empty line after exactly four. The literals are split
// after \xff and \x1a where a hex digit follows, which the escape would otherwise take in. The
// strings with a NUL need their lengths, 3 and 7, or they would stop at it.
const passcase passcases[] = {
    {"worked example", "logo\r\n{0x1B, 0xE4, 0x00, 0xFF,\r\n0x5A, 0x3};\r\ndot {c0};\r\n",
     "logo\r\n{\r\n"
     "0x03, 0xcf, 0xfc, 0x30, 0x00, 0x00, 0xff, 0xff, \r\n"
     "0x33, 0xcc, 0x00, 0x0f, \r\n};\r\n"
     "dot {\r\n0xf0, 0x00, \r\n};\r\n\r\n\r\n"},
    {"empty input", "", "\r\n\r\n"},
    {"no braces", "no braces\r\nhere", "no braces\r\nhere\r\n\r\n"},
    {"LF line ends become CR LF", "a\nb\n", "a\r\nb\r\n\r\n\r\n"},
    {"lone CR stays", "a\rb\r\nc", "a\rb\r\nc\r\n\r\n"},
    {"CR CR LF", "a\r\r\nb", "a\r\r\nb\r\n\r\n"},
    {"one number", "{0x81}", "{\r\n0xc0, 0x03, \r\n}\r\n\r\n"},
    {"nine numbers", "{1,2,3,4,5,6,7,8,9}",
     "{\r\n"
     "0x00, 0x03, 0x00, 0x0c, 0x00, 0x0f, 0x00, 0x30, \r\n"
     "0x00, 0x33, 0x00, 0x3c, 0x00, 0x3f, 0x00, 0xc0, \r\n"
     "0x00, 0xc3, \r\n}\r\n\r\n"},
    {"four numbers leave an empty line", "{1,2,3,4}",
     "{\r\n0x00, 0x03, 0x00, 0x0c, 0x00, 0x0f, 0x00, 0x30, \r\n\r\n}\r\n\r\n"},
    {"blank, comma and line end separate alike", "{0x01 0x02,0x03\r\n0x04}",
     "{\r\n0x00, 0x03, 0x00, 0x0c, 0x00, 0x0f, 0x00, 0x30, \r\n\r\n}\r\n\r\n"},
    {"two arrays, count afresh", "{1}{2}", "{\r\n0x00, 0x03, \r\n}{\r\n0x00, 0x0c, \r\n}\r\n\r\n"},
    {"count afresh after four", "{1,2,3,4,5}{6}",
     "{\r\n0x00, 0x03, 0x00, 0x0c, 0x00, 0x0f, 0x00, 0x30, \r\n0x00, 0x33, \r\n}{\r\n"
     "0x00, 0x3c, \r\n}\r\n\r\n"},
    {"input ends inside an array", "{0x01,0x02,0x03,0x04",
     "{\r\n0x00, 0x03, 0x00, 0x0c, 0x00, 0x0f, 0x00, 0x30, \r\n\r\n"},
    {"input ends after a separator", "{1,", "{\r\n0x00, 0x03, \r\n"},
    {"input ends after the brace", "x{", "x{\r\n\r\n"},
    {"byte FF outside",
     "a\xff"
     "b{1}",
     "a\xff"
     "b{\r\n0x00, 0x03, \r\n}\r\n\r\n"},
    {"NUL byte outside", std::string("a\0b", 3), std::string("a\0b\r\n\r\n", 7)},
    {"closing brace outside", "x}y", "x}y\r\n\r\n"},
    {"Ctrl-Z ends the input", "a{1}\x1a{2}", "a{\r\n0x00, 0x03, \r\n}\r\n\r\n"},
    {"Ctrl-Z inside an array",
     "{1,\x1a"
     "2}",
     "{\r\n0x00, 0x03, \r\n"},
    {"trailing comma", "{0x01, 0x02, }", "{\r\n0x00, 0x03, 0x00, 0x0c, \r\n}\r\n\r\n"},
    {"trailing comma before a line end", "{0x01, 0x02,\r\n};",
     "{\r\n0x00, 0x03, 0x00, 0x0c, \r\n};\r\n\r\n"},
    {"trailing comma after four numbers", "{1,2,3,4,}",
     "{\r\n0x00, 0x03, 0x00, 0x0c, 0x00, 0x0f, 0x00, 0x30, \r\n\r\n}\r\n\r\n"},
    {"doubled separator", "{0x01 , 0x02}", "{\r\n0x00, 0x03, 0x00, 0x0c, \r\n}\r\n\r\n"},
    {"empty array", "a[] = {};", "a[] = {\r\n\r\n};\r\n\r\n"},
    {"other text inside", "{a b zz}", "{\r\n0x00, 0xcc, 0x00, 0xcf, \r\n}\r\n\r\n"},
    {"spellings", "{81, 0x81, 0X81, +81, 0x0081, 1081, -0x7F, -1, 0}",
     "{\r\n"
     "0xc0, 0x03, 0xc0, 0x03, 0xc0, 0x03, 0xc0, 0x03, \r\n"
     "0xc0, 0x03, 0xc0, 0x03, 0xc0, 0x03, 0xff, 0xff, \r\n"
     "0x00, 0x00, \r\n}\r\n\r\n"},
};

// The expected text is compared with what the vector scan writes in default blocks; before that,
// widen has compared the same output with the other scans and block sizes. A failure that names a
// scan therefore means two runs disagree, while one without a scan's name means the output differs
// from the table.
TEST(convertarrayfile, writesthewidenedtext)
{
    for (const passcase &c : passcases) {
        // Still in force while widen runs, so a mismatch reported in there carries the case's name
        // too.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.output, widen(c.input));
    }
}

TEST(convertarrayfile, readscommentsinsideanarrayasblanks)
{
    const passcase cases[] = {
        {"before the numbers", "{ /* 16x16, 2bpp */ 0x1B, 0xE4}",
         "{\r\n0x03, 0xcf, 0xfc, 0x30, \r\n}\r\n\r\n"},
        {"after a row", "{0x1B, 0xE4, // row 0\r\n0x00}",
         "{\r\n0x03, 0xcf, 0xfc, 0x30, 0x00, 0x00, \r\n}\r\n\r\n"},
        {"touching the numbers", "{0x1B/*x*/0xE4/**/,0x00}",
         "{\r\n0x03, 0xcf, 0xfc, 0x30, 0x00, 0x00, \r\n}\r\n\r\n"},
        {"before the brace", "{0x1B/* end */}", "{\r\n0x03, 0xcf, \r\n}\r\n\r\n"},
        {"after the last separator", "{1, 2, /* end */ };",
         "{\r\n0x00, 0x03, 0x00, 0x0c, \r\n};\r\n\r\n"},
        {"hex words in them", "{/* cafe bad 2bpp */ 5 // row 0 dead\r\n}",
         "{\r\n0x00, 0x33, \r\n}\r\n\r\n"},
        {"braces in them", "{1 /* } { */, 2 // }\r\n}",
         "{\r\n0x00, 0x03, 0x00, 0x0c, \r\n}\r\n\r\n"},
        {"\"/*/\" closes nothing", "{1 /*/ 2 */ 3}", "{\r\n0x00, 0x03, 0x00, 0x0f, \r\n}\r\n\r\n"},
        {"only a comment", "{/* none */}", "{\r\n\r\n}\r\n\r\n"},
        {"a slash that starts no comment separates", "{1/2}",
         "{\r\n0x00, 0x03, 0x00, 0x0c, \r\n}\r\n\r\n"},
        {"line comment at the end of the input", "{1, 2 // last",
         "{\r\n0x00, 0x03, 0x00, 0x0c, \r\n"},
        {"input ends inside a comment", "{1, /* cut", "{\r\n0x00, 0x03, \r\n"},
        {"Ctrl-Z inside a comment",
         "{1 /*\x1a"
         "*/}",
         "{\r\n0x00, 0x03, \r\n"},
    };
    for (const passcase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.output, widen(c.input));
    }
}

// Outside arrays, comments and literals are written out unchanged, and a "{" within them must not
// open an array, or the text after it would be read as numbers. Each case with a "{1}" after the
// comment or literal also shows that copying stops at the right place and the real array is still
// found.
TEST(convertarrayfile, copiescommentsandliteralsoutsidearrays)
{
    // An escaped quote leaves its string open, while in an escaped backslash the pair is used up
    // and the next quote closes it, so the "{1}" right behind is an array. The apostrophe of
    // "it's" opens a literal that hides the "{" on its line, and the line end stops it there.
    // Input ending inside a comment or literal makes copyoutside give cutoff, for which
    // convertarrayfile writes one line end instead of two.
    const passcase cases[] = {
        {"braces in a comment", "/* see {} below */\r\n{1};",
         "/* see {} below */\r\n{\r\n0x00, 0x03, \r\n};\r\n\r\n"},
        {"brace in a line comment", "// {\n{1}", "// {\r\n{\r\n0x00, 0x03, \r\n}\r\n\r\n"},
        {"brace in a string", "s = \"{\"; {1}", "s = \"{\"; {\r\n0x00, 0x03, \r\n}\r\n\r\n"},
        {"brace in a character", "c = '{'; {1}", "c = '{'; {\r\n0x00, 0x03, \r\n}\r\n\r\n"},
        {"escaped quote", "s = \"\\\"{\"; {1}", "s = \"\\\"{\"; {\r\n0x00, 0x03, \r\n}\r\n\r\n"},
        {"escaped backslash ends before the quote", "s = \"\\\\\"{1}",
         "s = \"\\\\\"{\r\n0x00, 0x03, \r\n}\r\n\r\n"},
        {"comment start in a string", "s = \"/*\"; {1}",
         "s = \"/*\"; {\r\n0x00, 0x03, \r\n}\r\n\r\n"},
        {"quote in a comment", "/* it's */ {1}", "/* it's */ {\r\n0x00, 0x03, \r\n}\r\n\r\n"},
        {"a line end ends a literal", "it's {\r\n{1}", "it's {\r\n{\r\n0x00, 0x03, \r\n}\r\n\r\n"},
        {"a slash that starts no comment", "a/b {1}", "a/b {\r\n0x00, 0x03, \r\n}\r\n\r\n"},
        {"lone CR in a comment", "/* a\rb */", "/* a\rb */\r\n\r\n"},
        {"input ends inside a comment", "x /* {1}", "x /* {1}\r\n"},
        {"input ends inside a literal", "x \"{1", "x \"{1\r\n"},
        {"input ends after a backslash", "x '\\", "x '\\\r\n"},
    };
    for (const passcase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.output, widen(c.input));
    }
}

// Rows are told apart by the depth that convertarray counts, and the number count starts again at
// each "{" and after each "}". Text after a nested "}" is copied with its comments and
// indentation, but blanks and line ends before a first row are dropped, so only later rows keep
// their indent.
TEST(convertarrayfile, keepstheshapeofnestedarrays)
{
    // In "{1, {2}, 3}" the 1 leaves a number on the line, so a line end goes before the nested
    // "{"; after its "}" the ", " is copied, and as that doesn't end at a line's start, another
    // line end precedes the 3. With four numbers before the nested array the count is back at
    // zero, so no empty line appears.
    const passcase cases[] = {
        {"one row a line",
         "const unsigned char s[2][2] = {\n    {0x1B, 0xE4},\n    {0x00, 0xFF},\n};\n",
         "const unsigned char s[2][4] = {\r\n{\r\n0x03, 0xcf, 0xfc, 0x30, \r\n},\r\n"
         "    {\r\n0x00, 0x00, 0xff, 0xff, \r\n},\r\n};\r\n\r\n\r\n"},
        {"all on one line", "s = { {0x1B, 0xE4}, {0x00, 0xFF} };",
         "s = {\r\n{\r\n0x03, 0xcf, 0xfc, 0x30, \r\n}, {\r\n0x00, 0x00, 0xff, 0xff, \r\n} "
         "\r\n};\r\n\r\n"},
        {"no trailing comma, indented brace", "{\r\n  {1},\r\n  {2}\r\n  }",
         "{\r\n{\r\n0x00, 0x03, \r\n},\r\n  {\r\n0x00, 0x0c, \r\n}\r\n  }\r\n\r\n"},
        {"comments after rows", "{\n  {1}, // row 0 {\n  {2}  /* row 1 } */\n}",
         "{\r\n{\r\n0x00, 0x03, \r\n}, // row 0 {\r\n  {\r\n0x00, 0x0c, \r\n}  /* row 1 } "
         "*/\r\n}\r\n\r\n"},
        {"three levels", "{{{1},{2}},{{3}}}",
         "{\r\n{\r\n{\r\n0x00, 0x03, \r\n},{\r\n0x00, 0x0c, \r\n}\r\n},{\r\n{\r\n0x00, 0x0f, "
         "\r\n}\r\n}\r\n}"
         "\r\n\r\n"},
        {"numbers beside nested arrays", "{1, {2}, 3}",
         "{\r\n0x00, 0x03, \r\n{\r\n0x00, 0x0c, \r\n}, \r\n0x00, 0x0f, \r\n}\r\n\r\n"},
        {"number touching a nested array", "{1{2}}",
         "{\r\n0x00, 0x03, \r\n{\r\n0x00, 0x0c, \r\n}\r\n}\r\n\r\n"},
        {"four numbers, then a nested array", "{1,2,3,4,{5}}",
         "{\r\n0x00, 0x03, 0x00, 0x0c, 0x00, 0x0f, 0x00, 0x30, \r\n{\r\n0x00, 0x33, "
         "\r\n}\r\n}\r\n\r\n"},
        {"count afresh inside", "{1,2,3,{4,5,6,7,8}}",
         "{\r\n0x00, 0x03, 0x00, 0x0c, 0x00, 0x0f, \r\n{\r\n"
         "0x00, 0x30, 0x00, 0x33, 0x00, 0x3c, 0x00, 0x3f, \r\n0x00, 0xc0, \r\n}\r\n}\r\n\r\n"},
        {"empty nested array", "{{}}", "{\r\n{\r\n\r\n}\r\n}\r\n\r\n"},
        {"stray separators after one", "{{1};;{2}}",
         "{\r\n{\r\n0x00, 0x03, \r\n};;{\r\n0x00, 0x0c, \r\n}\r\n}\r\n\r\n"},
        {"two arrays of arrays", "a{{1}};b{{2}};",
         "a{\r\n{\r\n0x00, 0x03, \r\n}\r\n};b{\r\n{\r\n0x00, 0x0c, \r\n}\r\n};\r\n\r\n"},
        {"input ends inside a nested array", "{{1},{2",
         "{\r\n{\r\n0x00, 0x03, \r\n},{\r\n0x00, 0x0c, \r\n"},
        {"input ends after a nested array", "{{1},", "{\r\n{\r\n0x00, 0x03, \r\n},\r\n"},
        {"input ends inside a comment after one", "{{1} /* }",
         "{\r\n{\r\n0x00, 0x03, \r\n} /* }\r\n"},
    };
    for (const passcase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.output, widen(c.input));
    }
}

} // namespace
