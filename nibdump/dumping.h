// nibdump's run: each picture read and checked, then written as text, and drawn in
// the terminal where a preview is asked for.
#ifndef NIBDUMP_DUMPING_H
#define NIBDUMP_DUMPING_H

#include "console/outcome.h"
#include "console/tooldescription.h"

#include <cstdio>

// Writes each picture that request names, in turn, as a C initialiser
// into text, or says why not; the first picture is open in binary as first. Every picture
// is checked before any text is written: a refused picture, whichever it is, leaves
// text as it was. request's settings (made by nibdumptool's settle) say how each
// picture is declared, its pixels' form and any preview: each picture is then drawn
// on standard output from its text read back, after its text, and where the output
// is standard output itself no text is written. Closes neither first nor text.
outcome dumppictures(const toolrequest &request, std::FILE *first, std::FILE *text);

#endif
