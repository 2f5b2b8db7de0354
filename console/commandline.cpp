// The console layer: a command line taken apart into its options and operands.
#include "commandline.h"
#include "quoting.h"

#include <algorithm>

namespace {

// Compares whole names, so a prefix such as "--out" finds nothing. The pointer returned points
// into known and holds only while that vector is left unchanged.
const optiondefinition *findlong(const std::vector<optiondefinition> &known,
                                 const std::string &name)
{
    const auto found =
        std::find_if(known.begin(), known.end(), [&](const optiondefinition &option) {
            return name == option.longname || (option.alias != nullptr && name == option.alias);
        });
    return found == known.end() ? nullptr : &*found;
}

// Options without a short letter hold 0 there. The test for 0 keeps a zero character in an
// argument from matching the first of them.
const optiondefinition *findshort(const std::vector<optiondefinition> &known, char name)
{
    const auto found =
        std::find_if(known.begin(), known.end(), [&](const optiondefinition &option) {
            return option.shortname != 0 && option.shortname == name;
        });
    return found == known.end() ? nullptr : &*found;
}

} // namespace

// Walks the arguments once and stops at the first error; options and operands gathered before it
// stay in the result.
commandline parsecommandline(const std::vector<std::string> &arguments,
                             const std::vector<optiondefinition> &known)
{
    commandline line;
    bool optionsended = false;
    for (std::size_t next = 0; next < arguments.size() && line.error.empty(); ++next) {
        const std::string &argument = arguments[next];
        // Whether an argument follows to serve as a value. Such a value is taken by ++next, so the
        // loop doesn't read it again, even if it starts with "-".
        const bool more = next + 1 < arguments.size();
        // The size test makes an empty argument an operand as well as "-", and makes argument[1]
        // valid in the branches below.
        if (optionsended || argument.size() < 2 || argument[0] != '-') {
            line.operands.push_back(argument);
        } else if (argument == "--") {
            optionsended = true;
        } else if (argument[1] == '-') {
            const std::size_t equals = argument.find('=');
            // Without "=", equals is npos and the count stays huge, so substr runs to the end. In
            // "--output=out.h" equals is 8, which gives the six characters "output".
            const std::string name = argument.substr(2, equals - 2);
            const optiondefinition *option = findlong(known, name);
            // Errors use the name as typed, while options are stored under longname, so an alias
            // reaches the caller as the main name.
            if (!option)
                line.error = "unknown option " + quoted("--" + name);
            else if (equals != std::string::npos && (option->takesvalue || option->mayhavevalue))
                line.options.emplace_back(option->longname, argument.substr(equals + 1));
            else if (!option->takesvalue && equals != std::string::npos)
                line.error = "option " + quoted("--" + name) + " takes no value";
            else if (!option->takesvalue)
                line.options.emplace_back(option->longname, "");
            else if (more)
                line.options.emplace_back(option->longname, arguments[++next]);
            else
                line.error = "option " + quoted("--" + name) + " needs a value";
        } else {
            // Each character is a flag until one takes a value: "-vofile" stores verbose, then
            // output with "file".
            for (std::size_t at = 1; at < argument.size(); ++at) {
                const optiondefinition *option = findshort(known, argument[at]);
                if (!option) {
                    line.error = "unknown option " + quoted("-" + argument.substr(at, 1));
                    break;
                }
                // An option that may have a value also lands here, with an empty one; the
                // characters after it are read as further flags.
                if (!option->takesvalue) {
                    line.options.emplace_back(option->longname, "");
                    continue;
                }
                if (at + 1 < argument.size())
                    line.options.emplace_back(option->longname, argument.substr(at + 1));
                else if (more)
                    line.options.emplace_back(option->longname, arguments[++next]);
                else
                    line.error = std::string("option '-") + option->shortname + "' needs a value";
                // The value used up the rest of this argument, or the next one, so no flags are
                // left in it.
                break;
            }
        }
    }
    return line;
}

std::string helplines(const optiondefinition &option)
{
    const std::size_t column = 21; // where the help starts
    // Six spaces stand in for "  -o, ", so that the long names line up.
    std::string lines =
        option.shortname != 0 ? std::string("  -") + option.shortname + ", " : std::string(6, ' ');
    lines += std::string("--") + option.longname;
    if (option.takesvalue)
        lines += std::string("=") + option.valuename;
    else if (option.mayhavevalue)
        lines += std::string("[=") + option.valuename + "]";
    // At least two spaces must part the option from its help: a width of 19 still fits before
    // column 21, and 20 moves the help to its own line.
    lines += lines.size() + 2 <= column ? std::string(column - lines.size(), ' ')
                                        : "\n" + std::string(column, ' ');
    const std::string help = option.madehelp ? option.madehelp() : option.help;
    // Each line break inside the help is followed by 21 spaces, which keeps the later lines under
    // the first.
    for (const char c : help)
        lines += c == '\n' ? "\n" + std::string(column, ' ') : std::string(1, c);
    return lines + "\n";
}
