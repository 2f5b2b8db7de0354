// The console layer: a command line taken apart into its options and operands.
#ifndef CONSOLE_COMMANDLINE_H
#define CONSOLE_COMMANDLINE_H

#include <string>
#include <utility>
#include <vector>

// An option that a program takes: "-o" (shortname 'o', or 0 for none) and "--output"
// (longname "output"); one that takes a value is given it as "-o FILE", "-oFILE",
// "--output FILE" or "--output=FILE"; one that may take a value, only as
// "--preview=text", and alone as "--preview". Its help: the value's name ("FILE") and
// what it does, lines of at most 59 characters each ended but the last. An alias is
// another long name that is the same option ("--color" for "--colour"), given as its
// long name is.
struct optiondefinition {
    char shortname;
    const char *longname;
    bool takesvalue;
    bool mayhavevalue = false;
    const char *valuename = "";
    const char *help = "";
    const char *alias = nullptr;
    // Makes the help when it is shown, in place of help: for help that lists what a
    // table holds. Null for an option whose help stands as it is.
    std::string (*madehelp)() = nullptr;
};

// The option's lines of a --help text: "  -o, --output=FILE  " and its help, the help on
// the next line where the option's column is too wide, each line after the first
// indented as deep.
std::string helplines(const optiondefinition &option);

// The options given, each by its long name (an alias's too) with its value (empty for one that
// takes none), in the order given; the operands, among which "-" stands for a standard stream; and
// the first usage error, one line without the program's name, or empty.
struct commandline {
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> operands;
    std::string error;
};

// The arguments after the program's name taken apart by the options known. Options
// and operands may come in any order; "--" ends the options, so that every argument
// after it is an operand. Flags may share one "-": "-hv".
commandline parsecommandline(const std::vector<std::string> &arguments,
                             const std::vector<optiondefinition> &known);

#endif
