// nibdump as both its dialogue and its command line run it: the conversion of open
// files, and its texts and description for both.
#ifndef NIBDUMP_TOOL_H
#define NIBDUMP_TOOL_H

#include "console/outcome.h"
#include "console/tooldescription.h"

#include <cstdio>

// Writes the picture of the bitmap in binary as a C initialiser into text, or says why
// not; a refused bitmap leaves text as it was. Closes neither.
outcome dumpbitmap(std::FILE *binary, std::FILE *text);

extern const tooldescription nibdumptool;

#endif
