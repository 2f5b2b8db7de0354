// nibdump: the form of pixels that a command line asks for, and why it can't be met.
#ifndef NIBDUMP_OPTIONS_H
#define NIBDUMP_OPTIONS_H

#include "console/tooldescription.h"
#include "nibdump/write/pixelform.h"

#include <string>

// The pixel form that request asks for by its options "bits" (the last counts),
// "no-invert", "row-aligned" and "pages"; today's form without them. The usage error,
// in one line, if the request can't be met; empty if it can.
std::string pixelformfor(const toolrequest &request, pixelform &form);

#endif
