// nibdump: how a picture and its palette are declared in the text.
#ifndef NIBDUMP_WRITE_DECLARATION_H
#define NIBDUMP_WRITE_DECLARATION_H

#include <string>

// How a picture is declared: "#define <macroprefix>WIDTH", "#define <macroprefix>HEIGHT"
// and "<type> <name>[] = {"; a palette of its own "<type> <name>_palette[] = {", of
// palettetype where its entries are 16-bit numbers; its alpha levels
// "<alphatype> <name>_alpha[] = {". As it stands, the text of a picture that is not
// named.
struct declaration {
    std::string macroprefix; // "" or, for a picture named heart, "HEART_"
    std::string type = "char";
    std::string name = "bitmap";
    std::string palettetype = "unsigned short";
    std::string alphatype = "char"; // of an alpha array of its own

    std::string palettename() const { return name + "_palette"; }
    std::string alphaname() const { return name + "_alpha"; }
    // The storage class and qualifiers of the picture's type, each word followed by a
    // blank ("static const " of "static const uint16_t"), which the arrays and
    // descriptors beside it take with their own types.
    std::string qualifiers() const;
    // The type of a constant beside the picture of type (a descriptor): its qualifiers,
    // const among them, then type.
    std::string constant(const std::string &type) const;
};

#endif
