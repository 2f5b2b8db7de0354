// nibdump: its options, one row each: the names, the value, the help, what it chooses
// (the pixel form, names, the preview, a target), when it contradicts the form of a
// target given beside it, and the rules that tie it to other options.
#ifndef NIBDUMP_OPTIONTABLE_H
#define NIBDUMP_OPTIONTABLE_H

#include "choices.h"
#include "console/commandline.h"
#include "nibdump/picture/pixelform.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

struct dumpoption {
    optiondefinition definition; // the names, the value and the help
    // Sets what the option with value chooses: the usage error, or empty.
    std::string (*set)(const std::string &value, dumpchoices &chosen);
    // True where the option, given beside a target of the form aimed, asks for another
    // form: given holds aimed with the option set. Null where it never does.
    bool (*contradicts)(const pixelform &aimed, const pixelform &given) = nullptr;
    // The message of the first rule that ties the option to others and that the
    // choices break, or empty; null for an option without such rules.
    std::string (*rules)(const dumpchoices &chosen) = nullptr;
    // Where those rules are checked among all options' rules, smaller first, so that a
    // command line that breaks two rules is always told of the same one.
    unsigned int rank = 0;
    // True for the option read before all others: the target that they add to.
    bool picktarget = false;
    // What the option with value asks to be printed instead of a run, or empty; null
    // where it never does.
    std::string (*listing)(const std::string &value) = nullptr;
};

// The rows, in the order --help lists them, and their count.
extern const dumpoption *const dumpoptions;
extern const std::size_t dumpoptioncount;

// Each row's definition, for the command line: an array that no allocation makes.
extern const optiondefinition *const dumpoptiondefinitions;

// The row of the option named name (its long name), or null.
const dumpoption *dumpoptionnamed(const std::string &name);

// What options choose, read in the order given, the target first: its own options'
// form, to which each other option given adds. The usage error of the first option
// that can't be read, or that asks for another form than the target's; empty if none.
std::string choose(const std::vector<std::pair<std::string, std::string>> &options,
                   dumpchoices &chosen);

// The message of the first rule that chosen breaks, by the options' ranks, or empty.
std::string brokenrule(const dumpchoices &chosen);

#endif
