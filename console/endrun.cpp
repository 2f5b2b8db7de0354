// The console layer: the end of a run, and a run that runs out of memory.
#include "endrun.h"
#include "files.h"

#include <cerrno>
#include <cstdlib>
#include <new>

void waitforenter(answerreader &answers, int lines)
{
    std::printf("Press Enter to close this window.\n");
    std::fflush(stdout);
    for (int line = 0; line < lines; ++line)
        answers.skipline();
}

int endrun(answerreader &answers)
{
    if (consolewindowofitsown())
        waitforenter(answers, 2); // what was typed after the last answer, then the Enter
    return 0;
}

namespace {

// The answers of the run, for its end when memory runs out; set by main through
// endrunwhenoutofmemory.
answerreader *runanswers = nullptr;

[[noreturn]] void outofmemory()
{
    std::printf("Not enough memory\n");
    std::exit(runanswers ? endrun(*runanswers) : 0);
}

} // namespace

void endrunwhenoutofmemory(answerreader &answers)
{
    runanswers = &answers;
    std::set_new_handler(outofmemory);
}

void runoutofmemory()
{
    if (const std::new_handler handler = std::get_new_handler())
        handler();
    throw std::bad_alloc();
}

std::FILE *memorychecked(std::FILE *file)
{
    if (!file && errno == ENOMEM)
        runoutofmemory();
    return file;
}
