// nibdump's dialogue: the run of a program started with no arguments.
#ifndef NIBDUMP_DIALOGUE_H
#define NIBDUMP_DIALOGUE_H

// Asks for a palette bitmap and a text file to write, writes the bitmap's pixels into
// it as a C initialiser, and says how it went; exit status 0 whatever happens.
int rundialogue();

#endif
