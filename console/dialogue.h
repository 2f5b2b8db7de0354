// The console layer: the dialogue, the run of a tool started with no arguments.
#ifndef CONSOLE_DIALOGUE_H
#define CONSOLE_DIALOGUE_H

#include "tooldescription.h"

// Prints tool's banner, asks for the file to read and the file to write, converts the
// one into the other and says how it went in one last line; exit status 0 whatever
// happens.
int rundialogue(const tooldescription &tool);

#endif
