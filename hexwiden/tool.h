// hexwiden as both its dialogue and its command line run it: the conversion of open
// files, and its texts and description for both.
#ifndef HEXWIDEN_TOOL_H
#define HEXWIDEN_TOOL_H

#include "console/outcome.h"
#include "console/tooldescription.h"

#include <cstdio>

// Widens every array of input, the one input that request names, into output, whose
// line ends are CR LF whatever the mode it was opened in (open it in binary mode), as
// request's settings ask (made by hexwidentool's settle). Closes neither.
outcome widenfile(const toolrequest &request, std::FILE *input, std::FILE *output);

extern const tooldescription hexwidentool;

#endif
