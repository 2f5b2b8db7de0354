// nibdump as both its dialogue and its command line run it: the conversion of open
// files, and its texts and description for both.
#ifndef NIBDUMP_TOOL_H
#define NIBDUMP_TOOL_H

#include "console/outcome.h"
#include "console/tooldescription.h"

#include <cstdio>

// Writes the picture of each bitmap that request names, in turn, as a C initialiser
// into text, or says why not; the first bitmap is open in binary as first. Every bitmap
// is checked before any text is written: a refused bitmap, whichever it is, leaves
// text as it was. request's settings (made by nibdumptool's settle) say how each
// picture is declared and its pixels' form. Closes neither first nor text.
outcome dumpbitmaps(const toolrequest &request, std::FILE *first, std::FILE *text);

extern const tooldescription nibdumptool;

#endif
