// nibdump: writes the pixels of a picture as a C initialiser; with arguments, as
// its command line says, with none, in a dialogue.
#include "console/commandrun.h"
#include "console/dialogue.h"
#include "console/files.h"
#include "tool.h"

int main(int argc, char **argv)
{
    ignorewritesignals();
    if (argc <= 1)
        return rundialogue(nibdumptool);
    return runcommandline(nibdumptool, argc, argv);
}
