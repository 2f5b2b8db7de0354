// hexwiden tests: C and C++ source files, whose byte arrays, or the arrays named, are
// widened and everything else copied as it stands.
#include "csource.h"
#include "scratch.h"
#include "textio.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The C source pass over input, reading and writing blocks of the given sizes: the
// bytes written, or, for a refused file, "refused at LINE: " and the refusal.
std::string widensource(const std::string &input, const std::vector<std::string> &arrays,
                        std::size_t readblock, std::size_t writeblock,
                        numberscan scan = numberscan::vector)
{
    std::FILE *inputfile = scratch(input);
    std::FILE *outputfile = std::tmpfile();
    textreader in(inputfile, readblock);
    // std::tmpfile opens a binary file for writing and reading, so CR LF pairs are not translated
    // and the text can be read back through the same handle.
    textwriter out(outputfile, writeblock);
    const csourceend end = convertcsource(in, out, arrays, scan);
    // Flushed before the file is read back, so that the comparison misses nothing the writer may
    // still hold.
    EXPECT_TRUE(out.flush());
    // Read before the file is closed, since closing a tmpfile deletes it.
    std::string output = contents(outputfile);
    std::fclose(inputfile);
    std::fclose(outputfile);
    if (!end.widened)
        return "refused at " + std::to_string(end.line) + ": " + end.refusal;
    return output;
}

// The pass with the programs' blocks; small blocks, whose ends fall inside numbers,
// comments, directives and CR LF pairs, and the plain reading, a token at a time, must
// give the same.
std::string widensource(const std::string &input, const std::vector<std::string> &arrays = {})
{
    // The result with the default scan and blocks is the reference for the runs below and the
    // value returned. The calls with four or five arguments go to the overload above, so this one
    // does not call itself.
    std::string output = widensource(input, arrays, defaultblocksize, defaultblocksize);
    EXPECT_EQ(output,
              widensource(input, arrays, defaultblocksize, defaultblocksize, numberscan::plain))
        << "read a token at a time";
    EXPECT_EQ(output, widensource(input, arrays, defaultblocksize, defaultblocksize,
                                  numberscan::vectorsse2))
        << "the vector scan on SSE2 alone";
    // In blocks of 2 bytes, 0x1B spans at least two of them, and the 256 bytes that holdsstrings()
    // asks to see ahead are far more than one block. These sizes are all below the 64 bytes that
    // the vector scan takes at a time. EXPECT lets the loop go on, so each size that differs is
    // reported.
    for (const std::size_t readblock : {2, 3, 7, 16, 17, 33})
        EXPECT_EQ(output, widensource(input, arrays, readblock, textwriter::minimumblock))
            << "read in blocks of " << readblock << " bytes";
    return output;
}

// A source text and the exact text the pass must give, blanks and line ends included; for a
// refused file, output is the "refused at LINE: " text that widensource() builds. The name shows
// up in the trace of a failure.
struct sourcecase {
    const char *name;
    std::string input;
    std::string output;
};

// Each entry gives two bytes, its bits doubled: 1 becomes 0x00, 0x03. Four entries fill a line,
// whatever the input's own layout. A line end is put after the array's "{" and before each "}".
// Just the last size of a declaration doubles, [128][2] to [128][4], since the rows grow and their
// number does not; a macro size is put in parentheses, so that one such as A + 1 would double as a
// whole.
const sourcecase arraycases[] = {
    {"a sized array", "const unsigned char a[2] = {0x1B, 0xE4};\n",
     "const unsigned char a[4] = {\n0x03, 0xcf, 0xfc, 0x30, \n};\n"},
    {"a hex size", "static uint8_t a[0x20] = {1};\n",
     "static uint8_t a[0x40] = {\n0x00, 0x03, \n};\n"},
    {"a macro size", "const uint8_t a[N] = {1};\n",
     "const uint8_t a[(N) * 2] = {\n0x00, 0x03, \n};\n"},
    {"rows nested, the last size doubled", "const uint8_t f[128][2] = {{1, 2},\n  {3, 4}};\n",
     "const uint8_t f[128][4] = {\n{\n0x00, 0x03, 0x00, 0x0c, \n},\n  {\n0x00, 0x0f, 0x00, 0x30, "
     "\n}\n};\n"},
    {"an attribute after the size", "const uint8_t logo[576] PROGMEM = {255};",
     "const uint8_t logo[1152] PROGMEM = {\n0xff, 0xff, \n};"},
    {"attributes and alignment",
     "alignas(4) static const uint8_t a[] __attribute__((section(\".px\"))) = {1};\n",
     "alignas(4) static const uint8_t a[] __attribute__((section(\".px\"))) = {\n0x00, 0x03, "
     "\n};\n"},
    {"two arrays of one declaration", "const uint8_t a[1] = {1}, b[1] = {2};\n",
     "const uint8_t a[2] = {\n0x00, 0x03, \n}, b[2] = {\n0x00, 0x0c, \n};\n"},
    {"a comment inside is dropped, as in every array", "char a[] = {1, /* x */ 2}; // end\n",
     "char a[] = {\n0x00, 0x03, 0x00, 0x0c, \n}; // end\n"},
    {"#if, #else, #endif between rows",
     "const uint8_t a[][1] = {\n#if 1\n  {1},\n#else\n  {2},\n#endif\n};\n",
     "const uint8_t a[][2] = {\n#if 1\n{\n0x00, 0x03, \n},\n#else\n  {\n0x00, 0x0c, \n},\n"
     "#endif\n};\n"},
    {"a spliced // comment before a row",
     "const uint8_t font[] = {\n  0x1B, // 0x5c \\\n  0xE4,\n  0x00,\n};\n",
     "const uint8_t font[] = {\n0x03, 0xcf, 0x00, 0x00, \n};\n"},
    {"a directive outside arrays holds braces", "#define ROW {1, 2}\nuint8_t a[] = {1};\n",
     "#define ROW {1, 2}\nuint8_t a[] = {\n0x00, 0x03, \n};\n"},
    {"an array inside a namespace and a function",
     "namespace gfx {\nconst std::uint8_t a[] = {1};\n}\nvoid f(void) { static const u8 b[1] = "
     "{2}; }\n",
     "namespace gfx {\nconst std::uint8_t a[] = {\n0x00, 0x03, \n};\n}\nvoid f(void) { static "
     "const u8 b[2] = {\n0x00, 0x0c, \n}; }\n"},
    {"an array inside extern \"C\"", "extern \"C\" {\nconst BYTE a[] = {1};\n}\n",
     "extern \"C\" {\nconst BYTE a[] = {\n0x00, 0x03, \n};\n}\n"},
    {"a default member initialiser", "struct glyph { uint8_t bits[2] = {1, 2}; };\n",
     "struct glyph { uint8_t bits[4] = {\n0x00, 0x03, 0x00, 0x0c, \n}; };\n"},
    {"CR LF line ends kept", "char a[] = {\r\n  1, 2, 3, 4, 5\r\n};\r\n",
     "char a[] = {\r\n0x00, 0x03, 0x00, 0x0c, 0x00, 0x0f, 0x00, 0x30, \r\n0x00, 0x33, \r\n};\r\n"},
    {"LF line ends kept, a lone CR too", "char a[] = {1};\r// x\n",
     "char a[] = {\n0x00, 0x03, \n};\r// x\n"},
    {"no line end at all", "char a[]={1,2,3,4,5};",
     "char a[]={\n0x00, 0x03, 0x00, 0x0c, 0x00, "
     "0x0f, 0x00, 0x30, \n0x00, 0x33, \n};"},
    {"digit separators", "char a[] = {1'000, 0x1'FF};",
     "char a[] = {\n0xfc, 0xc0, 0xff, 0xff, \n};"},
    {"alternative rows under #if, without a trailing comma",
     "char a[] = {\n#if X\n0x1B, 0xE4\n#else\n0xE4, 0x1B\n#endif\n};\n",
     "char a[] = {\n#if X\n0x03, 0xcf, 0xfc, 0x30, \n#else\n0xfc, 0x30, 0x03, 0xcf, \n"
     "#endif\n\n};\n"},
    {"the input ends inside an array", "char a[] = {1,",
     "refused at 1: array 'a' is not closed at the end of the file"},
};

// Each case also runs through the plain reading, the SSE2 scan and the small blocks, since
// widensource() compares them all.
TEST(convertcsource, widensthebytearrays)
{
    for (const sourcecase &c : arraycases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.output, widensource(c.input));
    }
}

// Text that no array of bytes stands in: copied as it stands.
struct copiedcase {
    const char *name;
    std::string input;
};

const copiedcase copiedcases[] = {
    {"a 16-bit palette", "const uint16_t palette[2] = {0x1234, 0xFFFF};\n"},
    {"an int array", "static int a[2] = {1, 2};\n"},
    {"a table of pointers", "const uint8_t *const icons[2] = {icon0, icon1};\n"},
    {"a table of strings", "const char *names[] = {\"a{\", \"b}\"};\n"},
    {"an array of strings", "char names[2][4] = {\n  /* first */ \"ab\",\n  \"cd\",\n};\n"},
    {"a string in braces", "static char s[] = { L\"ab\" };\n"},
    {"strings after comments and a directive",
     "char s[][2] = {\n#if 1 /* { */\n /* x */ /*/ */ // y\n { u8\"a\" }\n#endif\n};\n"},
    {"a struct", "struct sprite hero = { .w = 8, .h = 8, .data = hero_map };\n"},
    {"an array of structs", "const struct glyph g[2] = {{1, {2, 3}}, {4, {5, 6}}};\n"},
    {"a designated array", "struct s x = { .bits = {1, 2}, [3] = 4 };\n"},
    {"a function", "int f(int a[2])\n{\n    int b[2] = {a[0], 1};\n    return b[0];\n}\n"},
    {"a std::array",
     "std::array<uint8_t, 2> a = {1, 2};\nstd::array<uint8_t, 2> b[1] = {{1, 2}};\n"},
    {"a compound literal", "p = (uint8_t[]){1, 2};\n"},
    {"an enum and a class", "enum { A = 1, B };\nclass c { public: int x[2]; };\nnamespace n {}\n"},
    {"an input cut in a comment", "char a[] = /* {1}"},
};

TEST(convertcsource, copiesallelseasitstands)
{
    for (const copiedcase &c : copiedcases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.input, widensource(c.input));
    }
}

// Names replace the choice by type: an array that is named is widened whatever it holds, and one
// that is not named is copied, even if it holds bytes.
TEST(convertcsource, widensexactlythearraysnamed)
{
    // Two byte arrays and one of 16-bit numbers, so that the choice by name can differ from the
    // choice by type in both directions.
    const std::string tiles = "const uint8_t tiles[2] = {0x1B, 0xE4};\n"
                              "const uint8_t map[4] = {0, 1, 1, 0};\n"
                              "const uint16_t palette[] = {1};\n";
    // map holds bytes and would be widened if no array were named; here it must stay as it is.
    EXPECT_EQ("const uint8_t tiles[4] = {\n0x03, 0xcf, 0xfc, 0x30, \n};\n"
              "const uint8_t map[4] = {0, 1, 1, 0};\n"
              "const uint16_t palette[] = {1};\n",
              widensource(tiles, {"tiles"}));
    // palette is an array of uint16_t, widened only because it is named. Its entry still gives the
    // two bytes of a low byte of 1, and its empty size stays empty.
    EXPECT_EQ("const uint8_t tiles[2] = {0x1B, 0xE4};\n"
              "const uint8_t map[4] = {0, 1, 1, 0};\n"
              "const uint16_t palette[] = {\n0x00, 0x03, \n};\n",
              widensource(tiles, {"palette"}));
    EXPECT_EQ("refused at 0: no array named 'tile'", widensource(tiles, {"tiles", "tile"}));
    // For a named array openingof() does not ask holdsstrings(), so the string reaches the number
    // reader and is refused there. The hint about --array is left out, as the arrays are named
    // already.
    EXPECT_EQ("refused at 1: '\"ab\"' is not a number",
              widensource("char names[][4] = {\"ab\"};", {"names"}));
}

TEST(convertcsource, readsnumbersasCwritesthem)
{
    // Blanks may stand between a sign and its number, as in "- 1". A negative value wraps within
    // its byte: -1 is 0xFF and -0x80 is 0x80. 99999999999 does not fit 32 bits, but the bits lost
    // are above the low byte, which is still 0xFF.
    const std::string input = "char a[] = {\n"
                              "  255, 0xFF, 0XfF, 0b11, 0B11, 017, 0, 00,\n"
                              "  1u, 1U, 1l, 1L, 1ul, 1LU, 1ull, 1LLu,\n"
                              "  'A', '\\x1b', '\\n', '\\0', '\\'', '\\\\', '\\177', 'z',\n"
                              "  +1, -1, - 1, 256, 0x1ff, -0x80, 4294967295, 99999999999,\n"
                              "};\n";
    // Traced: 'A' is 0x41, 0100 0001, and gives 0x30, 0x03; 017 is 0x0F and gives 0x00, 0xff. The
    // 32 entries end on a full line, whose line end is followed by the one put before "}", hence
    // the blank line.
    EXPECT_EQ("char a[] = {\n"
              "0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00, 0x0f, \n"
              "0x00, 0x0f, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00, \n"
              "0x00, 0x03, 0x00, 0x03, 0x00, 0x03, 0x00, 0x03, \n"
              "0x00, 0x03, 0x00, 0x03, 0x00, 0x03, 0x00, 0x03, \n"
              "0x30, 0x03, 0x03, 0xcf, 0x00, 0xcc, 0x00, 0x00, \n"
              "0x0c, 0x3f, 0x33, 0xf0, 0x3f, 0xff, 0x3f, 0xcc, \n"
              "0x00, 0x03, 0xff, 0xff, 0xff, 0xff, 0x00, 0x00, \n"
              "0xff, 0xff, 0xc0, 0x00, 0xff, 0xff, 0xff, 0xff, \n"
              "\n};\n",
              widensource(input));
}

// The line is that of the entry refused, or, for an array not closed, that of its "{". A token
// goes on through letters, digits and dots, so 1.5 is quoted whole, while bits2bytes stops before
// its "(". A quoted token stops before a line end, which gives 'a without its closing quote. The
// control character case passes its length, 18, because a plain literal would end at the zero
// byte. A long name is cut after 64 characters.
const sourcecase refusalcases[] = {
    {"a macro call", "const uint8_t a[] = {\n  1,\n  bits2bytes(1,1,0,0),\n};\n",
     "refused at 3: 'bits2bytes' is not a number (name the arrays to widen with --array)"},
    {"a name", "char a[] = {TILE_A};",
     "refused at 1: 'TILE_A' is not a number (name the arrays to widen with --array)"},
    {"a cast", "char a[] = {(char)1};",
     "refused at 1: '(' is not a number (name the arrays to widen with --array)"},
    {"an operator", "char a[] = {1 + 2};",
     "refused at 1: '+' follows a number without a comma (name the arrays to widen with --array)"},
    {"two numbers without a comma", "char a[] = {1\n 2};",
     "refused at 2: '2' follows a number without a comma (name the arrays to widen with --array)"},
    {"a number of no form", "char a[] = {0x1g};",
     "refused at 1: '0x1g' is not a number (name the arrays to widen with --array)"},
    {"octal with an 8", "char a[] = {09};",
     "refused at 1: '09' is not a number (name the arrays to widen with --array)"},
    {"a fraction", "char a[] = {1.5};",
     "refused at 1: '1.5' is not a number (name the arrays to widen with --array)"},
    {"a suffix of no form", "char a[] = {1lul};",
     "refused at 1: '1lul' is not a number (name the arrays to widen with --array)"},
    {"two characters", "char a[] = {'ab'};",
     "refused at 1: ''ab'' is not a number (name the arrays to widen with --array)"},
    {"a character not closed", "char a[] = {'a\n};",
     "refused at 1: ''a' is not a number (name the arrays to widen with --array)"},
    {"after a directive", "char a[] = {\n#if X\n  y\n#endif\n};",
     "refused at 3: 'y' is not a number (name the arrays to widen with --array)"},
    {"on a CR LF line", "char a[] = {\r\n1,\r\n\r\nx};",
     "refused at 4: 'x' is not a number (name the arrays to widen with --array)"},
    {"an array not closed, at the line it opens", "int x;\nconst uint8_t a[] = {1, 2,\n 3,",
     "refused at 2: array 'a' is not closed at the end of the file"},
    {"an array not closed inside a comment", "char a[] = {1, /* 2",
     "refused at 1: array 'a' is not closed at the end of the file"},
    {"a control character in a token", std::string("char a[] = {'\0b'};", 18),
     "refused at 1: $'\\'\\000''b'$'\\'' is not a number (name the arrays to widen with "
     "--array)"},
    {"a long name", "char a[] = {" + std::string(100, 'n') + "};",
     "refused at 1: '" + std::string(64, 'n') +
         "...' is not a number (name the arrays to widen with --array)"},
};

// The refusal replaces the whole output, so a case fails too if the pass goes on past the bad
// entry and widens the file.
TEST(convertcsource, refusesanentrythatisnonumber)
{
    for (const sourcecase &c : refusalcases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.output, widensource(c.input));
    }
}

// Runs of hex constants long enough for the vector scan, which takes each with the
// comma right after it, and leaves every other form to the reading a token at a time.
const std::string run8 = "0x00, 0xff, 0x0f, 0xf0,";
// run8 widened: its four constants give eight bytes, which is one full output line without its
// line end. For instance, 0x0f becomes 0x00, 0xff and 0xf0 becomes 0xff, 0x00.
const std::string wide8 = "0x00, 0x00, 0xff, 0xff, 0x00, 0xff, 0xff, 0x00, ";

// The vector scan and the reading a token at a time share one count of entries, which decides
// where lines break. In the third case the runs after the 0 start at the second place of a line,
// so their rows are split, and the 21st entry stands alone on the last line. In the two refused
// cases the bad constant lies between runs: the scan must leave it to the token reading, which
// words the refusal.
const sourcecase runcases[] = {
    {"rows of constants, LF",
     "const uint8_t a[] = {\n" + run8 + "\n" + run8 + "\n" + run8 + "\n" + run8 + "\n" + run8 +
         "\n" + run8 + "\n};\n",
     "const uint8_t a[] = {\n" + wide8 + "\n" + wide8 + "\n" + wide8 + "\n" + wide8 + "\n" + wide8 +
         "\n" + wide8 + "\n\n};\n"},
    {"rows of constants, CR LF, the last without its comma",
     "const uint8_t a[] = {\r\n" + run8 + run8 + run8 + run8 + run8 +
         "0x00, 0xff, 0x0f, 0xf0\r\n};\r\n",
     "const uint8_t a[] = {\r\n" + wide8 + "\r\n" + wide8 + "\r\n" + wide8 + "\r\n" + wide8 +
         "\r\n" + wide8 + "\r\n" + wide8 + "\r\n\r\n};\r\n"},
    {"other forms among them: decimal, a suffix, a blank before a comma, a comment",
     "const uint8_t a[] = {\n" + run8 + run8 + " 15, 0xF0u, 0x0F ,0xff, /* x */ 0, " + run8 + run8 +
         "};\n",
     "const uint8_t a[] = {\n" + wide8 + "\n" + wide8 + "\n" +
         "0x00, 0xff, 0xff, 0x00, 0x00, 0xff, 0xff, 0xff, \n" // 15, 0xF0u, 0x0F, 0xff
         "0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0x00, 0xff, \n" // 0, then the runs
         "0xff, 0x00, 0x00, 0x00, 0xff, 0xff, 0x00, 0xff, \n"
         "0xff, 0x00, \n};\n"},
    {"a constant that no comma follows, inside a run",
     "const uint8_t a[] = {\n" + run8 + run8 + "0x01 0x02," + run8 + run8 + "};\n",
     "refused at 2: '0x02' follows a number without a comma (name the arrays to widen with "
     "--array)"},
    {"a prefix without digits, inside a run",
     "const uint8_t a[] = {\n" + run8 + run8 + "0x, 0x02," + run8 + run8 + "};\n",
     "refused at 2: '0x' is not a number (name the arrays to widen with --array)"},
};

// widensource() checks that the scans agree with each other; the text expected here also catches a
// mistake that they share.
TEST(convertcsource, takesrunsofhexconstantsasthereadingatokenatatimedoes)
{
    for (const sourcecase &c : runcases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.output, widensource(c.input));
    }
}

} // namespace
