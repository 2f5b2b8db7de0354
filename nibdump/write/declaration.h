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
};

#endif
