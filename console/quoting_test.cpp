// Tests of the console layer: names and words as a line shows them.
#include "console/quoting.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// What shown() and quoted() must give for one text. The two differ only where the text can show as
// it stands; otherwise both give the same escaped form. The texts are std::string so that one can
// hold a NUL byte.
struct quotingcase {
    const char *name;
    std::string text;
    std::string shown;
    std::string quoted;
};

// A quote alone forces no escaping, so "it's mine.bmp" keeps its own; beside a control character
// the whole text is split into runs, and the quote goes into a $'...' one. Bytes without a named
// escape become three octal digits: 0xe9 is 3 * 64 + 5 * 8 + 1, hence \351.
const quotingcase quotingcases[] = {
    {"a plain name", "heart.bmp", "heart.bmp", "'heart.bmp'"},
    {"letters beyond ASCII", "caf\xc3\xa9.bmp", "caf\xc3\xa9.bmp", "'caf\xc3\xa9.bmp'"},
    {"a blank and a quote", "it's mine.bmp", "it's mine.bmp", "'it's mine.bmp'"},
    {"an empty name", "", "", "''"},
    {"a line feed", "no\nsuch.bmp", "'no'$'\\n''such.bmp'", "'no'$'\\n''such.bmp'"},
    {"an escape and a bell", "\x1b[2J\a", "$'\\033''[2J'$'\\a'", "$'\\033''[2J'$'\\a'"},
    {"a NUL byte", std::string("a\0b", 3), "'a'$'\\000''b'", "'a'$'\\000''b'"},
    {"DEL", "a\x7f", "'a'$'\\177'", "'a'$'\\177'"},
    {"a byte that is not UTF-8", "caf\xe9.bmp", "'caf'$'\\351''.bmp'", "'caf'$'\\351''.bmp'"},
    {"a cut sequence at the end", "a\xc3", "'a'$'\\303'", "'a'$'\\303'"},
    {"an overlong form", "\xc0\xaf", "$'\\300\\257'", "$'\\300\\257'"},
    {"a surrogate", "\xed\xa0\x80", "$'\\355\\240\\200'", "$'\\355\\240\\200'"},
    {"a quote beside a control character", "it's\n", "'it'$'\\'''s'$'\\n'", "'it'$'\\'''s'$'\\n'"},
    {"a tab and a carriage return", "\t\r", "$'\\t\\r'", "$'\\t\\r'"},
};

TEST(quoting, showseverybytewithoutmovingthecursor)
{
    for (const quotingcase &c : quotingcases) {
        // Names the case in a failure's message, since all of them share the same two checks.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.shown, shown(c.text));
        EXPECT_EQ(c.quoted, quoted(c.text));
    }
}

// A name typed in a Windows console's code page: its bytes beyond ASCII are letters.
TEST(quoting, showsthebytesofacodepageasletters)
{
    // With utf8 false the lone 0xe9 stands as it is, where the default would escape it as \351;
    // the line feed in the second check is escaped all the same.
    EXPECT_EQ("caf\xe9.bmp", shown("caf\xe9.bmp", false));
    EXPECT_EQ("'caf\xe9'$'\\n'", shown("caf\xe9\n", false));
}

} // namespace
