// nibdump tests: the pictures' names and type that a command line asks for.
#include "naming.h"
#include "optiontable.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Checks the names made from file names and the declarations made from a command line's options,
// each with a table of cases that one test walks through. The first table pairs a path with the
// name that picturenamefor must give. The second goes through choose, which turns pairs of option
// and value into the choices that declarationsfor takes, and states either the declarations or the
// exact error expected. A new case is a new table entry; the tests themselves need no change.
struct derivedcase {
    std::string file;
    std::string name;
};

// The expected names count one '_' for each character replaced: in "a+b=(c)$" the '+' gives one,
// "=(" two and ")$" two, hence "a_b__c__". The heart's three bytes give one and the blank after it
// another, hence "__heart". A hex escape takes in every hex digit that follows it, so the
// character after one must not be a digit or a letter from a to f.
const derivedcase derivedcases[] = {
    {"heart.bmp", "heart"},
    {"sprites/hero-1.bmp", "hero_1"},
    {"/art/ui/Button Ok.BMP", "Button_Ok"},
    {"hero.walk.2.bmp", "hero_walk_2"},
    {"heart", "heart"},
    {"1up.bmp", "_1up"},
    {"2024/7.bmp", "_7"},
    {"caf\xc3\xa9.bmp", "caf_"},           // é, two bytes
    {"\xe2\x9d\xa4 heart.bmp", "__heart"}, // ❤, three bytes, then a blank
    {"\xf0\x9f\x92\x96.bmp", "_"},         // 💖, four bytes
    {"\xa9\xa9.bmp", "__"},                // two bytes that continue no character
    {".hidden", "_hidden"},
    {"_x.bmp", "_x"},
    {"a+b=(c)$.bmp", "a_b__c__"},
    {"art/", ""},
#ifdef _WIN32
    {"C:\\art\\hero-1.bmp", "hero_1"},
    {"C:hero.bmp", "hero"},
#endif
};

TEST(picturenamefor, namesapictureafteritsfile)
{
    for (const derivedcase &c : derivedcases) {
        // The cases all fail at the same line of code, so the trace adds the file name that tells
        // which one it was.
        SCOPED_TRACE(c.file);
        EXPECT_EQ(c.name, picturenamefor(c.file));
    }
}

// One command line and its outcome: either declarations or error is filled in, and the other stays
// empty.
struct requestcase {
    // Describes the case in a failure's trace; the picture's name is among the options.
    const char *name;
    std::vector<std::string> inputs;
    // Option names without their dashes, each with its value, in command line order; one may be
    // repeated, and then the last counts.
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<declaration> declarations; // each as {macroprefix, type, name}
    // The whole message, compared exactly, so a reworded error in naming.cpp has to be reworded
    // here too.
    std::string error;
};

// The defaults of declaration, which a single picture keeps when no option is given: by the cases
// below, no macro prefix, the type "char" and the name "bitmap". It must stand before
// requestcases, which copies it: objects of one source file are initialised in the order of their
// definitions.
const declaration unnamed;

const requestcase requestcases[] = {
    {"one bitmap", {"heart.bmp"}, {}, {unnamed}, ""},
    {"one bitmap named", {"heart.bmp"}, {{"name", "heart"}}, {{"HEART_", "char", "heart"}}, ""},
    {"the last name counts",
     {"heart.bmp"},
     {{"name", "a"}, {"name", "Big_heart2"}},
     {{"BIG_HEART2_", "char", "Big_heart2"}},
     ""},
    {"a type",
     {"-"},
     {{"type", "static const unsigned char"}},
     {{"", "static const unsigned char", "bitmap"}},
     ""},
    {"a name and a type from standard input",
     {"-"},
     {{"type", "const PROGMEM uint8_t"}, {"name", "_logo"}},
     {{"_LOGO_", "const PROGMEM uint8_t", "_logo"}},
     ""},
    {"a type of C++",
     {"a.bmp"},
     {{"type", "alignas(4) const std::uint8_t"}},
     {{"", "alignas(4) const std::uint8_t", "bitmap"}},
     ""},
    {"several bitmaps",
     {"sprites/hero-1.bmp", "coin.bmp", "art/Coin2.bmp"},
     {{"type", "const char"}},
     {{"HERO_1_", "const char", "hero_1"},
      {"COIN_", "const char", "coin"},
      {"COIN2_", "const char", "Coin2"}},
     ""},
    {"a keyword is a file's name only for one bitmap", {"int.bmp"}, {}, {unnamed}, ""},
    {"the words that display code puts in front of an array",
     {"a.bmp"},
     {{"type", "const uint8_t PROGMEM"}},
     {{"", "const uint8_t PROGMEM", "bitmap"}},
     ""},
    {"an attribute with nested parentheses",
     {"a.bmp"},
     {{"type", "__attribute__((aligned(4))) const uint8_t"}},
     {{"", "__attribute__((aligned(4))) const uint8_t", "bitmap"}},
     ""},
    {"alignas in C",
     {"a.bmp"},
     {{"type", "alignas(4) const unsigned char"}},
     {{"", "alignas(4) const unsigned char", "bitmap"}},
     ""},
    {"a name that is a C keyword's namesake in C++ only",
     {"a.bmp"},
     {{"name", "classes"}},
     {{"CLASSES_", "char", "classes"}},
     ""},

    {"an empty name",
     {"a.bmp"},
     {{"name", ""}},
     {},
     "invalid picture name '': a name is not empty"},
    {"a name that starts with a digit",
     {"a.bmp"},
     {{"name", "2heart"}},
     {},
     "invalid picture name '2heart': a name starts with a letter or '_'"},
    {"a name with a dash",
     {"a.bmp"},
     {{"name", "big-heart"}},
     {},
     "invalid picture name 'big-heart': a name holds only letters, digits and '_'"},
    {"a name with a blank",
     {"a.bmp"},
     {{"name", "heart "}},
     {},
     "invalid picture name 'heart ': a name holds only letters, digits and '_'"},
    {"a name beyond ASCII",
     {"a.bmp"},
     {{"name", "c\xc5\x93ur"}},
     {},
     "invalid picture name 'c\xc5\x93ur': a name holds only letters, digits and '_'"},
    {"a keyword",
     {"a.bmp"},
     {{"name", "int"}},
     {},
     "invalid picture name 'int': it is a C keyword"},
    {"a keyword of C23",
     {"a.bmp"},
     {{"name", "typeof"}},
     {},
     "invalid picture name 'typeof': it is a C keyword"},
    {"a keyword of C11",
     {"a.bmp"},
     {{"name", "_Bool"}},
     {},
     "invalid picture name '_Bool': it is a C keyword"},
    {"a keyword of C++",
     {"a.bmp"},
     {{"name", "class"}},
     {},
     "invalid picture name 'class': it is a C++ keyword"},
    {"an operator of C++",
     {"a.bmp"},
     {{"name", "new"}},
     {},
     "invalid picture name 'new': it is a C++ keyword"},
    {"an alternative token of C++",
     {"a.bmp"},
     {{"name", "and"}},
     {},
     "invalid picture name 'and': it is a C++ keyword"},
    {"a keyword of C++20",
     {"a.bmp"},
     {{"name", "co_await"}},
     {},
     "invalid picture name 'co_await': it is a C++ keyword"},
    {"a name for several bitmaps",
     {"a.bmp", "b.bmp"},
     {{"name", "heart"}},
     {},
     "--name names one picture; with several bitmaps, each is named after its file"},

    {"an empty type", {"a.bmp"}, {{"type", ""}}, {}, "invalid type '': a type is not empty"},
    {"a blank type", {"a.bmp"}, {{"type", "  "}}, {}, "invalid type '  ': a type is not empty"},
    {"a type of two lines",
     {"a.bmp"},
     {{"type", "const\nchar"}},
     {},
     "invalid type: a type is one line of printable characters"},
    {"a type with a tab",
     {"a.bmp"},
     {{"type", "const\tchar"}},
     {},
     "invalid type: a type is one line of printable characters"},
    {"a type beyond ASCII",
     {"a.bmp"},
     {{"type", "caf\xc3\xa9"}},
     {},
     "invalid type: a type is one line of printable characters"},
    {"a type with ;",
     {"a.bmp"},
     {{"type", "int x; char"}},
     {},
     "invalid type 'int x; char': a type holds no ';', '{', '}', '=', '[' or ']'"},
    {"a type with {",
     {"a.bmp"},
     {{"type", "struct {"}},
     {},
     "invalid type 'struct {': a type holds no ';', '{', '}', '=', '[' or ']'"},
    {"a type with }",
     {"a.bmp"},
     {{"type", "}"}},
     {},
     "invalid type '}': a type holds no ';', '{', '}', '=', '[' or ']'"},
    {"a type with =",
     {"a.bmp"},
     {{"type", "char x ="}},
     {},
     "invalid type 'char x =': a type holds no ';', '{', '}', '=', '[' or ']'"},
    {"a type with [",
     {"a.bmp"},
     {{"type", "char x["}},
     {},
     "invalid type 'char x[': a type holds no ';', '{', '}', '=', '[' or ']'"},
    {"a type with ]",
     {"a.bmp"},
     {{"type", "]"}},
     {},
     "invalid type ']': a type holds no ';', '{', '}', '=', '[' or ']'"},

    {"a type that opens a comment",
     {"a.bmp"},
     {{"type", "char /*"}},
     {},
     "invalid type 'char /*': a type holds no comment"},
    {"a type that ends in a line comment",
     {"a.bmp"},
     {{"type", "char // the logo"}},
     {},
     "invalid type 'char // the logo': a type holds no comment"},
    {"a type with a directive",
     {"a.bmp"},
     {{"type", "#define char"}},
     {},
     "invalid type '#define char': a type holds no '#', '*' or quote"},
    {"a type of pointers",
     {"a.bmp"},
     {{"type", "const char *"}},
     {},
     "invalid type 'const char *': a type holds no '#', '*' or quote"},
    {"a type with a string",
     {"a.bmp"},
     {{"type", "char \"x"}},
     {},
     "invalid type 'char \"x': a type holds no '#', '*' or quote"},
    {"a type with a character",
     {"a.bmp"},
     {{"type", "char 'x'"}},
     {},
     "invalid type 'char 'x'': a type holds no '#', '*' or quote"},
    {"a type whose parenthesis is not closed",
     {"a.bmp"},
     {{"type", "__attribute__((aligned(4)) char"}},
     {},
     "invalid type '__attribute__((aligned(4)) char': a type's parentheses close as they "
     "open"},
    {"a type that closes a parenthesis first",
     {"a.bmp"},
     {{"type", "char ) ("}},
     {},
     "invalid type 'char ) (': a type's parentheses close as they open"},

    {"a keyword from a file's name among several",
     {"heart.bmp", "art/int.bmp"},
     {},
     {},
     "'art/int.bmp' would name its picture 'int', a C keyword"},
    {"a keyword of C++ from a file's name among several",
     {"heart.bmp", "art/template.bmp"},
     {},
     {},
     "'art/template.bmp' would name its picture 'template', a C++ keyword"},
    {"the same name from two folders",
     {"a/hero.bmp", "b/hero.bmp"},
     {},
     {},
     "'a/hero.bmp' and 'b/hero.bmp' would both define 'hero'"},
    {"the same name from two extensions",
     {"hero.bmp", "coin.bmp", "hero.dib"},
     {},
     {},
     "'hero.bmp' and 'hero.dib' would both define 'hero'"},
    {"names that differ in case give the same macros",
     {"hero.bmp", "Hero.bmp"},
     {},
     {},
     "'hero.bmp' and 'Hero.bmp' would both define 'HERO_WIDTH'"},
    {"a dash and an underscore",
     {"hero-1.bmp", "hero_1.bmp"},
     {},
     {},
     "'hero-1.bmp' and 'hero_1.bmp' would both define 'hero_1'"},
    {"a name that is another picture's macro",
     {"hero.bmp", "HERO_HEIGHT.bmp"},
     {},
     {},
     "'hero.bmp' and 'HERO_HEIGHT.bmp' would both define 'HERO_HEIGHT'"},
    {"one bitmap twice",
     {"hero.bmp", "hero.bmp"},
     {},
     {},
     "'hero.bmp' and 'hero.bmp' would both define 'hero'"},
    {"standard input among several",
     {"hero.bmp", "-"},
     {},
     {},
     "standard input has no file name to name its picture; convert it alone, with --name"},
    {"a folder among several",
     {"hero.bmp", "art/"},
     {},
     {},
     "'art/' has no file name to name its picture"},
};

TEST(declarationsfor, declareseachpictureasthecommandlineasks)
{
    for (const requestcase &c : requestcases) {
        SCOPED_TRACE(c.name);
        // Both are made anew for each case, so that no option or declaration carries over from the
        // one before.
        std::vector<declaration> declarations;
        dumpchoices chosen;
        // Options that choose refuses would make the rest of the case meaningless, so this ends
        // the test, later cases included. Even the values that a case expects to be refused, such
        // as an empty name, must pass here, as their refusal is expected from declarationsfor.
        ASSERT_EQ("", choose(c.options, chosen));
        // besides is left at its default, so each picture defines three identifiers here: its name
        // and its two macros.
        EXPECT_EQ(c.error, declarationsfor(c.inputs, chosen, declarations));
        // After a refusal the declarations are not compared, as some may already be there: with
        // heart.bmp and art/int.bmp, heart's is added before int is refused.
        if (!c.error.empty())
            continue;
        // Has to end the test on a mismatch, because the loop uses one index for both vectors and
        // would read past the end of a shorter expected list.
        ASSERT_EQ(c.declarations.size(), declarations.size());
        for (std::size_t i = 0; i < declarations.size(); ++i) {
            // Compared field by field, so that a failure shows which of them differs.
            EXPECT_EQ(c.declarations[i].macroprefix, declarations[i].macroprefix);
            EXPECT_EQ(c.declarations[i].type, declarations[i].type);
            EXPECT_EQ(c.declarations[i].name, declarations[i].name);
        }
    }
}

} // namespace
