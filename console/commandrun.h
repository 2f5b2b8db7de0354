// The console layer: a run of a tool from its command line, and its ending.
#ifndef CONSOLE_COMMANDRUN_H
#define CONSOLE_COMMANDRUN_H

#include "filenames.h"
#include "tooldescription.h"

#include <cstdio>
#include <string>
#include <vector>

// What a command line asks: the options that both tools take, and the request to the
// tool, its inputs and its own options.
struct runsettings {
    bool help = false;
    bool version = false;
    std::string listing;      // what the tool's options ask to print instead of a run
    toolrequest request;      // inputs: "-" for standard input
    std::string output = "-"; // "-": standard output
    bool besideinput = false; // output lies beside an input dropped onto the program
    std::string error;        // the usage error, or empty
};

// The settings that arguments (at least one) give tool; ownwindow tells whether the
// program has a console window of its own, which a file dropped onto it opens.
runsettings settingsfor(const tooldescription &tool, const std::vector<std::string> &arguments,
                        bool ownwindow);

// Runs tool as the arguments after the program's name in argv ask: the conversion,
// help, the version, or a usage error. Its exit status: 0 for success, 1 for a
// failure, 2 for a usage error, each failure told in one line on standard error.
int runcommandline(const tooldescription &tool, int argc, char **argv);

#endif
