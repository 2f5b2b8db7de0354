// The console layer: a tool as its dialogue and its command line know it.
#ifndef CONSOLE_TOOLDESCRIPTION_H
#define CONSOLE_TOOLDESCRIPTION_H

#include "outcome.h"

#include <cstdio>
#include <string>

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
    // Converts the open input into the open output; closes neither.
    outcome (*convert)(std::FILE *input, std::FILE *output);
};

#endif
