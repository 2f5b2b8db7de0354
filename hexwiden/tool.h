// hexwiden as both its dialogue and its command line run it: the conversion of open
// files, and what the command line knows of it.
#ifndef HEXWIDEN_TOOL_H
#define HEXWIDEN_TOOL_H

#include "console/commandrun.h"
#include "console/outcome.h"

#include <cstdio>

// Widens every array of input into output, whose line ends are CR LF whatever the
// mode it was opened in (open it in binary mode). Closes neither.
outcome widenfile(std::FILE *input, std::FILE *output);

extern const tooldescription hexwidentool;

#endif
