// hexwiden tests: bit doubling, the plain number scan, and numbers of every spelling
// through the whole pass.
#include "arrayfilerun.h"
#include "entries.h"
#include "numbers.h"
#include "scratch.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Doubling a bit turns nibble 5, binary 0101, into 00110011, so want[5] is 0x33.
TEST(expandnibble, doubleseverybit)
{
    const int want[16] = {0x00, 0x03, 0x0c, 0x0f, 0x30, 0x33, 0x3c, 0x3f,
                          0xc0, 0xc3, 0xcc, 0xcf, 0xf0, 0xf3, 0xfc, 0xff};
    for (int nibble = 0; nibble < 16; ++nibble) {
        SCOPED_TRACE(nibble);
        EXPECT_EQ(want[nibble], expandnibble(nibble));
        // Adding 0x70 sets bits 4 to 6 only, so 0x75 must still give 0x33. A caller may therefore
        // pass a whole byte to widen its low nibble.
        EXPECT_EQ(want[nibble], expandnibble(nibble + 0x70)); // higher bits are ignored
    }
}

// One input for plainnumber and what it must give. value counts only when found is true; separator
// is an int because endofinput, -1, lies outside the character range.
struct scancase {
    const char *name;
    std::string text;
    bool found;
    int value;
    int separator;
};

// In "123456789aB" only the last eight digits fit in 32 bits, 0x456789AB, whose low byte is 0xAB.
// "-0x7F" negates to 0xFFFFFF81, hence 0x81. In "00x5" the first 0 is followed by no x and so is a
// digit, which leaves the x to end the number; in "0x}" the 0 belongs to the prefix and nothing is
// found. A sign must touch its digits: in "- 1" the blank ends the scan and the 1 stays unread.
const scancase scancases[] = {
    {"plain digits", "81,", true, 0x81, ','},
    {"prefix", "0x81}", true, 0x81, '}'},
    {"capital prefix", "0X81 ", true, 0x81, ' '},
    {"capital digits", "0x1B,", true, 0x1b, ','},
    {"plus sign", "+81\n", true, 0x81, '\n'},
    {"leading zeros", "0x0081,", true, 0x81, ','},
    {"low byte of a longer number", "1081,", true, 0x81, ','},
    {"high digits shift out", "123456789aB,", true, 0xab, ','},
    {"minus with prefix", "-0x7F,", true, 0x81, ','},
    {"minus one", "-1,", true, 0xff, ','},
    {"minus zero", "-0,", true, 0x00, ','},
    {"zero", "0,", true, 0x00, ','},
    {"double zero", "00,", true, 0x00, ','},
    {"zero then x after a digit", "00x5", true, 0x00, 'x'},
    {"one digit", "3}", true, 0x03, '}'},
    {"white space ahead", " \t\r\n\v\f\n1b,", true, 0x1b, ','},
    {"number at the end of input", "c0", true, 0xc0, endofinput},
    {"a lone CR separates", "5\rx", true, 0x05, '\r'},
    {"CR LF separates as one line end", "5\r\nx", true, 0x05, '\n'},
    {"any other character separates", "5;", true, 0x05, ';'},
    {"nothing before a brace", "}", false, 0, '}'},
    {"doubled separator", " ,", false, 0, ','},
    {"end of input", "", false, 0, endofinput},
    {"white space then end of input", " \r\n ", false, 0, endofinput},
    {"prefix without digits", "0x}", false, 0, '}'},
    {"capital prefix without digits", "0X,", false, 0, ','},
    {"sign without digits", "-}", false, 0, '}'},
    {"sign and prefix without digits", "+0x,", false, 0, ','},
    {"sign then white space", "- 1", false, 0, ' '},
    {"no hex digit", "g1", false, 0, 'g'},
    {"comment ahead", "/* 16x16, 2bpp */ 1b,", true, 0x1b, ','},
    {"line comment ahead", "// row 0\r\n1b,", true, 0x1b, ','},
    {"comment as the separator", "5/* cafe */,", true, 0x05, ' '},
    {"line comment as the separator, its line end left", "5// bad\r\n,", true, 0x05, ' '},
    {"\"/*/\" closes no comment", "/*/ 1 */ 2,", true, 0x02, ','},
    {"a slash that starts no comment separates", "5/2", true, 0x05, '/'},
    {"comment after a sign", "-/**/1", false, 0, ' '},
    {"input ends inside a comment", "/* 1b", false, 0, endofinput},
    {"Ctrl-Z ends the input",
     "\x1a"
     "1",
     false, 0, endofinput},
};

// The scan run over text: its result, and the characters left after it.
std::pair<scanresult, std::string> scan(const std::string &text)
{
    std::FILE *f = scratch("{" + text);
    textreader in(f);
    EXPECT_EQ('{', in.get()); // the text is read into memory, as in the pass
    const scanresult got = plainnumber(in);
    // Collected through the reader, so a CR LF left over shows as a single LF: after "5//
    // bad\r\n," the rest is "\n,".
    std::string rest;
    for (int c = in.get(); c != endofinput; c = in.get())
        rest += static_cast<char>(c);
    std::fclose(f);
    return {got, rest};
}

TEST(plainnumber, readsonenumberandtheseparatorafterit)
{
    // A "#" is neither a hex digit nor white space, so the added text can't lengthen a number that
    // its separator has already ended.
    const std::string more(40, '#'); // text after the case, as in a file
    for (const scancase &c : scancases) {
        SCOPED_TRACE(c.name);
        const auto [got, rest] = scan(c.text);
        EXPECT_EQ(c.found, got.found);
        if (c.found) {
            EXPECT_EQ(c.value, got.value);
        }
        EXPECT_EQ(c.separator, got.separator);

        if (c.separator == endofinput && c.text.find('\x1a') == std::string::npos)
            continue; // more text would change where the number ends
        SCOPED_TRACE("with more text after it");
        const auto [gotmore, restmore] = scan(c.text + more);
        EXPECT_EQ(c.found, gotmore.found);
        if (c.found) {
            EXPECT_EQ(c.value, gotmore.value);
        }
        EXPECT_EQ(c.separator, gotmore.separator);
        // The Ctrl-Z case gets this far with endofinput as its separator, and the added text must
        // stay hidden behind the Ctrl-Z.
        EXPECT_EQ(c.separator == endofinput ? "" : rest + more, restmore);
    }
}

TEST(plainnumber, nextscanstartsaftertheseparator)
{
    std::FILE *f = scratch("0x01 0x02,0x03\r\n-0x04}");
    textreader in(f);
    // The minus sign makes 0x04 into 0x100 - 4, which is 0xfc.
    const int want[] = {0x01, 0x02, 0x03, 0xfc};
    for (int value : want) {
        const scanresult got = plainnumber(in);
        EXPECT_TRUE(got.found);
        EXPECT_EQ(value, got.value);
    }
    // The last scan took the "}" as its separator, so nothing is left to read.
    EXPECT_EQ(endofinput, in.get());
    std::fclose(f);
}

// The entries of every byte value in turn, four numbers to a line: from the table of
// nibble expansions above, written out by hand.
std::string everybyteentries(bool negated)
{
    const char *want[16] = {"00", "03", "0c", "0f", "30", "33", "3c", "3f",
                            "c0", "c3", "cc", "cf", "f0", "f3", "fc", "ff"};
    std::string text;
    for (int value = 0; value < 256; ++value) {
        // The low byte of the negated value: 1 gives 0xFF, 0x7F gives 0x81, and 0 stays 0 because
        // the mask cuts 256 down.
        const int byte = negated ? (256 - value) & 0xFF : value;
        // Two entries for each byte, high nibble first: 0x1B becomes "0x03, 0xcf, ".
        text += std::string("0x") + want[byte >> 4] + ", 0x" + want[byte & 15] + ", ";
        if (value % 4 == 3)
            text += "\r\n";
    }
    return text;
}

TEST(convertarrayfile, widenseverybyteineveryspelling)
{
    struct spelling {
        const char *format;
        bool negated;
    };
    const spelling spellings[] = {
        {"0x%02x", false}, {"0X%02X", false},  {"%x", false},   {"%02X", false}, {"0x%x", false},
        {"+%x", false},    {"0x000%x", false}, {"-0x%x", true}, {"-%02X", true}, {"%02x", false},
    };
    // Separators longer than one character test what follows the first one. In " , " the blank
    // ends the number, and the next scan meets the comma without a digit, which must add no entry.
    const char *separators[] = {", ", ",", " ", "\r\n", ",\r\n\t", "\n", "  ,  ", " , ", ";"};
    for (const spelling &form : spellings) {
        for (const char *separator : separators) {
            SCOPED_TRACE(std::string(form.format) + " then '" + separator + "'");
            std::string numbers;
            for (int value = 0; value < 256; ++value) {
                char number[16];
                std::snprintf(number, sizeof number, form.format, value);
                // The separator goes before each number but the first, so the closing brace
                // directly ends the last one.
                numbers += std::string(value ? separator : "") + number;
            }
            // 256 numbers fill whole lines of four, so the entries already end in a line end, and
            // the one before the brace leaves an empty line.
            const std::string output = "{\r\n" + everybyteentries(form.negated) + "\r\n}\r\n\r\n";
            EXPECT_EQ("x" + output, widen("x{" + numbers + "}"));
        }
    }
}

// 102400 numbers make about 649,000 bytes of input and 1,280,000 bytes of output.
TEST(convertarrayfile, carriesonacrossblocks)
{
    // Long enough for several blocks of input and of output, and a number cut by each.
    std::string numbers;
    std::string entries;
    for (int repeat = 0; repeat < 400; ++repeat) {
        for (int value = 0; value < 256; ++value) {
            char number[16];
            std::snprintf(number, sizeof number, "0x%02X", value);
            // Only the very first number has no separator. Where value is a multiple of 3 the
            // separator is a byte longer, so numbers don't lie at even distances.
            numbers += (repeat || value ? (value % 3 ? ", " : ",\r\n") : "") + std::string(number);
        }
        // Each round adds 64 full lines, so the next round starts on a new line and the rounds can
        // simply be joined.
        entries += everybyteentries(false);
    }
    EXPECT_EQ("{\r\n" + entries + "\r\n}\r\n\r\n", widen("{" + numbers + "}"));
}

} // namespace
