// hexwiden: widens arrays of 2-bit pixels into arrays of 4-bit pixels; with arguments,
// as its command line says, with none, in a dialogue.
#include "console/commandrun.h"
#include "console/dialogue.h"
#include "console/files.h"
#include "tool.h"

int main(int argc, char **argv)
{
    ignorewritesignals();
    if (argc <= 1)
        return rundialogue(hexwidentool);
    return runcommandline(hexwidentool, argc, argv);
}
