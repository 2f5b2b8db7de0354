// nibdump: the pictures' declarations that a command line asks for: the names given
// or made from the pictures' file names, the type, and why a request can't be met.
#include "naming.h"
#include "console/filenames.h"
#include "console/quoting.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace {

// The keywords of C, up to C23.
const char *const keywords[] = {
    "_Alignas",
    "_Alignof",
    "_Atomic",
    "_BitInt",
    "_Bool",
    "_Complex",
    "_Decimal128",
    "_Decimal32",
    "_Decimal64",
    "_Generic",
    "_Imaginary",
    "_Noreturn",
    "_Static_assert",
    "_Thread_local",
    "alignas",
    "alignof",
    "auto",
    "bool",
    "break",
    "case",
    "char",
    "const",
    "constexpr",
    "continue",
    "default",
    "do",
    "double",
    "else",
    "enum",
    "extern",
    "false",
    "float",
    "for",
    "goto",
    "if",
    "inline",
    "int",
    "long",
    "nullptr",
    "register",
    "restrict",
    "return",
    "short",
    "signed",
    "sizeof",
    "static",
    "static_assert",
    "struct",
    "switch",
    "thread_local",
    "true",
    "typedef",
    "typeof",
    "typeof_unqual",
    "union",
    "unsigned",
    "void",
    "volatile",
    "while",
};

// The keywords of C++, up to C++23, and its alternative tokens, beyond C's: a picture is
// as often built by C++ (Arduino sketches, most display code) as by C.
const char *const cppkeywords[] = {
    "and",
    "and_eq",
    "asm",
    "bitand",
    "bitor",
    "catch",
    "char16_t",
    "char32_t",
    "char8_t",
    "class",
    "co_await",
    "co_return",
    "co_yield",
    "compl",
    "concept",
    "consteval",
    "constinit",
    "const_cast",
    "decltype",
    "delete",
    "dynamic_cast",
    "explicit",
    "export",
    "friend",
    "mutable",
    "namespace",
    "new",
    "noexcept",
    "not",
    "not_eq",
    "operator",
    "or",
    "or_eq",
    "private",
    "protected",
    "public",
    "reinterpret_cast",
    "requires",
    "static_cast",
    "template",
    "this",
    "throw",
    "try",
    "typeid",
    "typename",
    "using",
    "virtual",
    "wchar_t",
    "xor",
    "xor_eq",
};

// Which language keeps word as a keyword: "C", "C++", or none (null).
const char *keywordof(const std::string &word)
{
    // Words are compared whole and with their case, so "int" is a keyword but "Int" and "classes"
    // are not.
    auto is = [&](const char *keyword) { return word == keyword; };
    if (std::any_of(std::begin(keywords), std::end(keywords), is))
        return "C";
    if (std::any_of(std::begin(cppkeywords), std::end(cppkeywords), is))
        return "C++";
    return nullptr;
}

bool isnamestart(char c)
{
    // Spelled out as ASCII ranges, so that the locale plays no part and a byte beyond ASCII fails
    // whether char is signed or not.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isdecimaldigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isnamepart(char c)
{
    return isnamestart(c) || isdecimaldigit(c);
}

// A byte that continues a character's UTF-8 sequence.
bool iscontinuation(char c)
{
    // The top two bits of such a byte are 10: 0xA9 & 0xC0 is 0x80, while the lead byte 0xC3 gives
    // 0xC0.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// True if each "(" of text is closed by a ")" after it, and each ")" closes one.
bool balanced(const std::string &text)
{
    std::size_t open = 0;
    for (const char c : text) {
        // Tested before the count changes, so that open, which is unsigned, can't drop below 0; it
        // also refuses ") (", whose counts alone would match.
        if (c == ')' && open == 0)
            return false;
        // The -1 converts to the largest std::size_t, and the addition wraps round to take one
        // off: 2 becomes 1.
        open += c == '(' ? 1 : c == ')' ? -1 : 0;
    }
    return open == 0;
}

std::string uppercase(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return name;
}

// The usage error for two inputs whose pictures define the same identifier, their
// palettes' arrays among them where there are any, or empty.
std::string clash(const std::vector<std::string> &inputs,
                  const std::vector<declaration> &declarations,
                  const std::vector<std::string> &besides)
{
    std::map<std::string, std::size_t> definedby;
    for (std::size_t i = 0; i < declarations.size(); ++i) {
        const declaration &declared = declarations[i];
        std::vector<std::string> identifiers = {declared.name, declared.macroprefix + "WIDTH",
                                                declared.macroprefix + "HEIGHT"};
        // These suffixes follow the name itself, not the macro prefix: "hero" with "_palette" adds
        // "hero_palette", which a file hero_palette.bmp would define as well.
        std::transform(besides.begin(), besides.end(), std::back_inserter(identifiers),
                       [&](const std::string &suffix) { return declared.name + suffix; });
        for (const std::string &identifier : identifiers) {
            // emplace leaves an identifier already there as it is and returns its entry, so the
            // message names the earlier input first. With hero.bmp and Hero.bmp, "Hero" is new,
            // but "HERO_WIDTH" is found with index 0.
            const auto defined = definedby.emplace(identifier, i);
            if (!defined.second)
                return quoted(inputs[defined.first->second]) + " and " + quoted(inputs[i]) +
                       " would both define " + quoted(identifier);
        }
    }
    return "";
}

declaration named(const std::string &name)
{
    declaration declared;
    declared.name = name;
    // The prefix drops the name's case, so names that differ only in case share their macros:
    // "hero" and "Hero" both give "HERO_".
    declared.macroprefix = uppercase(name) + "_";
    return declared;
}

} // namespace

std::string picturenamefor(const std::string &file)
{
    const std::string stem = stemof(file);
    std::string name;
    for (std::size_t i = 0; i < stem.size(); ++i) {
        const char c = stem[i];
        // The lead byte of a longer character becomes '_' here, and the loop below then passes
        // over its continuation bytes. A continuation byte without a lead is below 0xC0, so it
        // gets a '_' of its own.
        name += isnamepart(c) ? c : '_';
        // A character beyond ASCII is one '_' for all the bytes of its UTF-8 sequence.
        if (static_cast<unsigned char>(c) >= 0xC0)
            while (i + 1 < stem.size() && iscontinuation(stem[i + 1]))
                ++i;
    }
    // Tested after the replacements, on the finished name: "1up" becomes "_1up". An empty name
    // stays empty, which declarationsfor takes as a file without a name.
    if (!name.empty() && isdecimaldigit(name[0]))
        name.insert(0, "_");
    return name;
}

std::string nameerror(const std::string &name)
{
    // The first rule broken gives the reason, and this one must come first, since the next reads
    // name[0]. "2heart" is thus refused for its start, not for its characters.
    if (name.empty())
        return "a name is not empty";
    if (!isnamestart(name[0]))
        return "a name starts with a letter or '_'";
    if (!std::all_of(name.begin(), name.end(), isnamepart))
        return "a name holds only letters, digits and '_'";
    if (const char *language = keywordof(name))
        return std::string("it is a ") + language + " keyword";
    return "";
}

std::string typeerror(const std::string &type)
{
    // Nothing but blanks, or nothing at all, gives npos. A tab is not a blank here, so it is left
    // to the next check.
    if (type.find_first_not_of(' ') == std::string::npos)
        return "a type is not empty";
    if (!isprintableline(type))
        return "a type is one line of printable characters";
    if (type.find_first_of(";{}=[]") != std::string::npos)
        return "a type holds no ';', '{', '}', '=', '[' or ']'";
    if (type.find("/*") != std::string::npos || type.find("//") != std::string::npos)
        return "a type holds no comment";
    if (type.find_first_of("#*'\"") != std::string::npos)
        return "a type holds no '#', '*' or quote";
    if (!balanced(type))
        return "a type's parentheses close as they open";
    return "";
}

std::string declarationsfor(const std::vector<std::string> &inputs, const dumpchoices &chosen,
                            std::vector<declaration> &declarations,
                            const std::vector<std::string> &besides)
{
    // An option that was not given is an empty optional, which differs from one given as an empty
    // string: the latter is checked, and refused.
    const std::optional<std::string> &name = chosen.name;
    const std::optional<std::string> &type = chosen.type;
    const std::optional<std::string> &palettetype = chosen.palettetype;
    if (type && !typeerror(*type).empty())
        return "invalid type" + shownvalue(*type) + ": " + typeerror(*type);
    if (palettetype && !typeerror(*palettetype).empty())
        return "invalid palette type" + shownvalue(*palettetype) + ": " + typeerror(*palettetype);
    if (name && inputs.size() > 1)
        return "--name names one picture; with several bitmaps, each is named after its file";
    if (name && !nameerror(*name).empty())
        return "invalid picture name " + quoted(*name) + ": " + nameerror(*name);

    // The options are checked before this, so refusing one leaves declarations as the caller
    // passed it. A refusal further down can leave some of the pictures in it, so its contents
    // count only when the result is empty.
    declarations.clear();
    // A single picture's file name is not looked at, so int.bmp or standard input converts alone,
    // under the default declaration.
    if (inputs.size() == 1)
        declarations.push_back(name ? named(*name) : declaration{});
    else
        for (const std::string &input : inputs) {
            // Caught before a name is derived, which would replace the dash by '_'.
            if (input == "-")
                return "standard input has no file name to name its picture; convert it alone, "
                       "with --name";
            const std::string derived = picturenamefor(input);
            if (derived.empty())
                return quoted(input) + " has no file name to name its picture";
            // The keyword check is enough for a derived name: picturenamefor has already seen to
            // its characters and its first one.
            if (const char *language = keywordof(derived))
                return quoted(input) + " would name its picture " + quoted(derived) + ", a " +
                       language + " keyword";
            declarations.push_back(named(derived));
        }
    for (declaration &declared : declarations) {
        if (type)
            declared.type = *type;
        if (palettetype)
            declared.palettetype = *palettetype;
    }
    // Needs one declaration for each input, in the same order, as clash uses one index for both.
    return clash(inputs, declarations, besides);
}
