// nibdump: its options, one row each: the names, the value, the help, how it sets the
// pixel form, and when it contradicts the form of a target given beside it.
#ifndef NIBDUMP_OPTIONTABLE_H
#define NIBDUMP_OPTIONTABLE_H

#include "console/commandline.h"
#include "nibdump/picture/pixelform.h"

#include <array>
#include <cstddef>
#include <string>

struct dumpoption {
    optiondefinition definition; // the names, the value and the help
    // Sets form as the option with value asks: the usage error, or empty. Null for an
    // option that doesn't set the form (naming's, the preview's, --for), which is read
    // where it is used.
    std::string (*set)(const std::string &value, pixelform &form);
    // True where the option, given beside a target of the form aimed, asks for another
    // form: given holds aimed with the option set. Null where it never does.
    bool (*contradicts)(const pixelform &aimed, const pixelform &given);
};

constexpr std::size_t dumpoptioncount = 30;

// The rows, in the order --help lists them.
extern const std::array<dumpoption, dumpoptioncount> dumpoptions;

// Each row's definition, for the command line: an array that no allocation makes.
extern const std::array<optiondefinition, dumpoptioncount> dumpoptiondefinitions;

// The row of the option named name (its long name), or null.
const dumpoption *dumpoptionnamed(const std::string &name);

#endif
