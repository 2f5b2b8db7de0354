// The console layer: the end of a run, and a run that runs out of memory.
#ifndef CONSOLE_ENDRUN_H
#define CONSOLE_ENDRUN_H

#include "answers.h"

#include <cstdio>

// Prints "Press Enter to close this window." and reads lines lines of answers, the
// last of which is the Enter.
void waitforenter(answerreader &answers, int lines);

// Ends the run with exit status 0. If its console window closes as it ends (see
// consolewindowofitsown), the run first prints "Press Enter to close this window." and
// waits for a line or the end of the answers.
int endrun(answerreader &answers);

// Makes an allocation that fails end the run where it fails: the line "Not enough
// memory", then the end that endrun gives it with answers. It is the new handler, so
// that no exception, which needs memory of its own, is thrown.
void endrunwhenoutofmemory(answerreader &answers);

// Ends the run as a failed allocation does, for memory that the system would not give
// outside operator new (calloc, aligned_alloc): through the new handler, which says
// "Not enough memory"; std::bad_alloc only where no handler is set.
[[noreturn]] void runoutofmemory();

// file, as an open function gave it; if the open failed for want of memory, that ends
// the run as a failed allocation does.
std::FILE *memorychecked(std::FILE *file);

#endif
