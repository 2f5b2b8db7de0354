// hexwiden's dialogue: the run of a program started with no arguments.
#ifndef HEXWIDEN_DIALOGUE_H
#define HEXWIDEN_DIALOGUE_H

// Asks for an array file and a file to write, widens every array of the one into the
// other, and says how it went; exit status 0 whatever happens.
int rundialogue();

#endif
