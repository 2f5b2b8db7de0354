// The console layer: a tool as its dialogue and its command line know it.
#ifndef CONSOLE_TOOLDESCRIPTION_H
#define CONSOLE_TOOLDESCRIPTION_H

#include "commandline.h"
#include "files.h"
#include "outcome.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// What a run asks of a tool beyond its output: the inputs' names as given ("-" for
// standard input), the tool's own options by their long names with their values, in
// the order given, and how the names are written.
struct toolrequest {
    std::vector<std::string> inputs;
    std::vector<std::pair<std::string, std::string>> options;
    nameform form = nameform::utf8;
};

// A tool's texts, its conversion, and how its output is written. The dialogue prints
// its banner, prompts and lines; the command line says the failure words after the
// program's name and the file.
struct tooldescription {
    const char *name;            // "nibdump"
    const char *banner;          // the dialogue's first line
    const char *inputprompt;     // "Pls enter input file name to read:"
    const char *outputprompt;    // "Pls enter output file name to write:"
    const char *success;         // the dialogue's last line when the output is written
    const char *noinput;         // the usage error when no input is given
    const char *help;            // all that --help prints
    const char *outputmode;      // "w" (line ends as the platform stores them) or "wb"
    const char *inputopenerror;  // "Error opening input file for reading"
    const char *outputopenerror; // "Error opening output file for writing"
    const char *readerror;       // "Error reading input file"
    const char *writeerror;      // "Error writing output file"
    // Empties the dialogue's output after a read that fails, so that no half picture is
    // left; null where the output keeps what was converted before.
    bool (*emptyoutput)(std::FILE *output);
    // The name of the output written beside an input dropped onto the program.
    std::string (*besideinput)(const std::string &input);
    // The tool's own options, beyond -o, -h and --version (an array of optioncount,
    // which no allocation makes before the run starts), and whether it takes several
    // inputs.
    const optiondefinition *options;
    std::size_t optioncount;
    bool severalinputs;
    // Why the command line's request can't be run, a usage error in one line; empty if
    // it can. Null where every request can.
    std::string (*usageerror)(const toolrequest &request);
    // Converts the inputs that request names into the open output: the first is open as
    // input, any other the tool opens and closes itself. Closes neither input nor output.
    outcome (*convert)(const toolrequest &request, std::FILE *input, std::FILE *output);
};

#endif
