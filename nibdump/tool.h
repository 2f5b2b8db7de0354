// nibdump as both its dialogue and its command line know it: its texts, options and
// description, whose conversion is dumppictures (dumping.h).
#ifndef NIBDUMP_TOOL_H
#define NIBDUMP_TOOL_H

#include "console/tooldescription.h"
#include "dumping.h"

extern const tooldescription nibdumptool;

#endif
