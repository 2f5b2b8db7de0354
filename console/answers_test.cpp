// Tests of the console layer: the answers typed at the prompts, and the UTF-8 rule.
#include "console/answers.h"
#include "scratch.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Passed as exists where no typed word may name a file, so a closing quote on the line decides how
// a quoted answer is read.
bool nofile(const std::string &)
{
    return false;
}

// Blanks, a tab and both kinds of line end separate the names, and the last name is ended by the
// end of input instead.
TEST(readname, readsonewhitespacedelimitedanswerateachcall)
{
    // Long enough to show that a name isn't cut at a small fixed size.
    const std::string longname(5000, 'n');
    std::FILE *f = scratch("  in.txt out.txt\n\r\n\t" + longname + "\nlast");
    answerreader answers(f);
    EXPECT_EQ("in.txt", readname(answers, nofile));
    EXPECT_EQ(' ', answers.get()); // the blank after a name stays unread
    EXPECT_EQ("out.txt", readname(answers, nofile));
    EXPECT_EQ(longname, readname(answers, nofile));
    EXPECT_EQ("last", readname(answers, nofile));
    EXPECT_EQ("", readname(answers, nofile));
    std::fclose(f);
}

TEST(readname, givesanemptynameatthendofinput)
{
    std::FILE *f = scratch(" \n ");
    answerreader answers(f);
    EXPECT_EQ("", readname(answers, nofile));
    std::fclose(f);
}

// Each case reads its answers in turn from one reader, so text put back after one answer is the
// input of the next; then what remains is compared too.
TEST(readname, takesaquotedanswerwithoutitsquotes)
{
    struct quotecase {
        const char *name;
        std::string typed;
        std::vector<std::string> answers;
        std::string rest; // what stays unread after them
        bool (*exists)(const std::string &);
    };
    // The word is tested as typed, with its opening quote and up to the first blank: for "x y" it
    // is the quote and x. As that counts as a file, the line is read as plain words.
    const auto quotedx = [](const std::string &word) { return word == "\"x"; };
    const quotecase cases[] = {
        {"two quoted names",
         "\"my logo.txt\" \"wide logo.txt\"\n",
         {"my logo.txt", "wide logo.txt"},
         "\n",
         nofile},
        {"a path with blanks, then a word",
         "\"C:\\My Pictures\\logo.bmp\"\r\nout.txt\r\n",
         {"C:\\My Pictures\\logo.bmp", "out.txt"},
         "\r\n",
         nofile},
        {"what follows the closing quote stays", "\"a b\"c d\n", {"a b", "c"}, " d\n", nofile},
        {"empty quotes", "\"\" out\n", {"", "out"}, "\n", nofile},
        {"no closing quote on the line: words",
         "\"a b\nc\" d\n",
         {"\"a", "b", "c\""},
         " d\n",
         nofile},
        {"no closing quote before the end", "\"a b", {"\"a", "b"}, "", nofile},
        {"a quote inside a word is part of it", "a\"b c\"d\n", {"a\"b", "c\"d"}, "\n", nofile},
        {"a word that names a file reads as before",
         "\"x y\" z\n",
         {"\"x", "y\""},
         " z\n",
         quotedx},
        {"only the word as typed counts", "\"x y\" z\n", {"x y", "z"}, "\n", nofile},
        {"single quotes, as a terminal gives a dragged file",
         "'my icon.bmp' 'out put.txt' \n",
         {"my icon.bmp", "out put.txt"},
         " \n",
         nofile},
        {"a double quote inside single ones", "'a \"b' c\n", {"a \"b", "c"}, "\n", nofile},
        {"a single quote inside double ones", "\"it's\" c\n", {"it's", "c"}, "\n", nofile},
        {"a single quote does not close double ones",
         "\"a b' c\n",
         {"\"a", "b'", "c"},
         "\n",
         nofile},
        {"a word that names a file in single quotes",
         "'x y' z\n",
         {"'x", "y'"},
         " z\n",
         [](const std::string &word) { return word == "'x"; }},
    };
    for (const quotecase &c : cases) {
        SCOPED_TRACE(c.name);
        std::FILE *f = scratch(c.typed);
        answerreader answers(f);
        for (const std::string &want : c.answers)
            EXPECT_EQ(want, readname(answers, c.exists));
        std::string rest;
        // get gives the text put back before the rest of the file, so this collects both.
        for (int ch = answers.get(); ch != EOF; ch = answers.get())
            rest += static_cast<char>(ch);
        EXPECT_EQ(c.rest, rest);
        std::fclose(f);
    }
}

// Reading "in" leaves the blank after it pending, and the text put back goes in front of that
// blank. The first skipline therefore drops just "put back", the next two drop "out" and "enter",
// and the last stops at the end of input, as "more" has no line end.
TEST(answerreader, skipsalineatatime)
{
    std::FILE *f = scratch("in out\nenter\nmore");
    answerreader answers(f);
    EXPECT_EQ("in", readname(answers, nofile));
    answers.putback("put back\n");
    answers.skipline();
    EXPECT_EQ(' ', answers.get());
    answers.skipline();
    answers.skipline();
    EXPECT_EQ('m', answers.get());
    answers.skipline();
    EXPECT_EQ(EOF, answers.get());
    std::fclose(f);
}

// The false cases each break a different rule. ASCII alone is valid UTF-8 but holds no byte above
// 127. E0 80 AF decodes to 2F, below the 800 hex that three bytes must reach; ED A0 80 gives the
// surrogate D800; F4 90 80 80 gives 110000, one past the highest code point. In the last case x is
// not a follower, as its top two bits are 01, not 10.
TEST(readsasutf8, tellsutf8namesbeyondascii)
{
    struct utf8case {
        const char *name;
        std::string bytes;
        bool utf8;
    };
    const utf8case cases[] = {
        {"two-byte letter", "caf\xc3\xa9.bmp", true},
        {"three-byte letter", "\xe2\x82\xac.txt", true},
        {"four-byte letter", "\xf0\x9f\x98\x80", true},
        {"highest code point", "\xf4\x8f\xbf\xbf", true},
        {"ASCII only", "cafe.bmp", false},
        {"ANSI code page", "caf\xe9.bmp", false},
        {"cut short", "caf\xc3", false},
        {"overlong", "\xc0\xaf", false},
        {"overlong three bytes", "\xe0\x80\xaf", false},
        {"surrogate", "\xed\xa0\x80", false},
        {"past the last code point", "\xf4\x90\x80\x80", false},
        {"follower without a lead", "\x80", false},
        {"lead without a follower", "\xc3x", false},
    };
    for (const utf8case &c : cases) {
        // Names the case in a failure message, since EXPECT_EQ lets the loop go on.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.utf8, readsasutf8(c.bytes));
    }
}

} // namespace
