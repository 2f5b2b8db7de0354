// nibdump: the pictures' declarations that a command line asks for: the names given
// or made from the pictures' file names, the type, and why a request can't be met.
#ifndef NIBDUMP_NAMING_H
#define NIBDUMP_NAMING_H

#include "choices.h"
#include "console/quoting.h"
#include "console/tooldescription.h"
#include "nibdump/write/declaration.h"

#include <string>
#include <vector>

// The name that a picture takes after its file: the file's name without its folders
// and its last extension, each character that can't stand in a C identifier replaced
// by '_', a leading digit preceded by '_' ("sprites/hero-1.bmp": "hero_1"). Empty for
// a name without a file name ("art/").
std::string picturenamefor(const std::string &file);

// Why name can't name a picture, or empty: it must be a C identifier that is not a C
// or C++ keyword.
std::string nameerror(const std::string &name);

// Why type can't declare a picture's array, or empty: it must be one line of printable
// characters, not blank, without ';', '{', '}', '=', '[', ']', '#', '*', a quote or a
// comment, its parentheses balanced.
std::string typeerror(const std::string &type);

// The declaration of each picture of inputs, in their order, as the options chose
// its name, type and palette type: a
// picture named after its file when there are several, none named when there is one
// and no name is given; each picture defines too the identifiers of its name with
// each of besides after it ("_palette" for a palette of its own), whose names must
// not clash either. The usage error, in one line, if the request can't be met; empty
// if it can.
std::string declarationsfor(const std::vector<std::string> &inputs, const dumpchoices &chosen,
                            std::vector<declaration> &declarations,
                            const std::vector<std::string> &besides = {});

#endif
