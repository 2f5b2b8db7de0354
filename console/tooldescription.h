// The console layer: a tool as its dialogue and its command line know it.
#ifndef CONSOLE_TOOLDESCRIPTION_H
#define CONSOLE_TOOLDESCRIPTION_H

#include "commandline.h"
#include "files.h"
#include "outcome.h"

#include <any>
#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// What a run asks of a tool beyond its output: the inputs' names as given ("-" for
// standard input), the tool's own options by their long names with their values, in
// the order given, how the names are written, what the tool made of its options, and
// whether the output is a file of its own rather than standard output.
struct toolrequest {
    std::vector<std::string> inputs;
    std::vector<std::pair<std::string, std::string>> options;
    nameform form = nameform::utf8;
    std::any settings;       // the tool's own value, made once by its settle
    bool outputfile = false; // the output is a file named by -o, or beside a dropped input
    // The output is a regular file replaced whole once all of it is written: a run that
    // fails on the way leaves the file as it was, whatever it wrote.
    bool replaceable = false;
};

// The dialogue's own lines.
struct dialoguetexts {
    const char *banner = "";       // the dialogue's first line
    const char *inputprompt = "";  // "Pls enter input file name to read:"
    const char *outputprompt = ""; // "Pls enter output file name to write:"
    const char *success = "";      // the dialogue's last line when the output is written
};

// The words of each failure of a run's files, in the dialogue's line and after the
// program's name and the file on the command line.
struct failuretexts {
    const char *inputopen = "";  // "Error opening input file for reading"
    const char *outputopen = ""; // "Error opening output file for writing"
    const char *read = "";       // "Error reading input file"
    const char *write = "";      // "Error writing output file"
};

// A tool's texts, its conversion, and how its output is written. The dialogue prints
// its banner, prompts and lines; the command line says the failure words after the
// program's name and the file. A tool fills it field by field, by name.
struct tooldescription {
    const char *name = ""; // "nibdump"
    dialoguetexts dialogue;
    failuretexts failures;
    const char *noinput = ""; // the usage error when no input is given
    const char *usage = "";   // --help's first lines, before the options
    // Makes those lines when --help shows them, in place of usage, for lines that list
    // what a table holds; null where usage stands as it is.
    std::string (*madeusage)() = nullptr;
    const char *examples = "";    // --help's last lines, after them
    const char *outputmode = "w"; // "w" (line ends as the platform stores them) or "wb"
    // Empties the dialogue's output after a read that fails, so that no half picture is
    // left; null where the output keeps what was converted before.
    bool (*emptyoutput)(std::FILE *output) = nullptr;
    // The name of the output written beside an input dropped onto the program.
    std::string (*besideinput)(const std::string &input) = nullptr;
    // The tool's own options, beyond -o, -h and --version, in the order --help lists
    // them (an array of optioncount, which no allocation makes before the run starts),
    // and whether it takes several inputs.
    const optiondefinition *options = nullptr;
    std::size_t optioncount = 0;
    bool severalinputs = false;
    // What the tool's options ask to be printed instead of a run, as --help is (a
    // table of names an option takes), or empty where they ask for none. Null where no
    // option asks for it.
    std::string (*listing)(const std::vector<std::pair<std::string, std::string>> &options) =
        nullptr;
    // Parses request's options once into request.settings, which both the usage check
    // and the conversion then use; the usage error in one line if the request can't be
    // run, or empty. Called for the dialogue's request too. Null where a tool has no
    // options and every request can run.
    std::string (*settle)(toolrequest &request) = nullptr;
    // Converts the inputs that request names into the open output: the first is open as
    // input, any other the tool opens and closes itself. Closes neither input nor output.
    outcome (*convert)(const toolrequest &request, std::FILE *input, std::FILE *output) = nullptr;
};

// All that --help prints: the usage, every option's lines (-o first, -h and --version
// last), then the examples.
std::string helptext(const tooldescription &tool);

#endif
