// The console layer: the dialogue, the run of a tool started with no arguments: asks
// for the file to read and the file to write, and converts the one into the other.
#include "dialogue.h"
#include "answers.h"
#include "endrun.h"
#include "files.h"
#include "quoting.h"

namespace {

#ifdef _WIN32
const bool windowsconsole = true;
#else
const bool windowsconsole = false;
#endif

} // namespace

int rundialogue(const tooldescription &tool)
{
    answerreader answers(stdin);
    endrunwhenoutofmemory(answers);
    std::printf("%s\n", tool.dialogue.banner);
    std::printf("%s \n", tool.dialogue.inputprompt);
    std::fflush(stdout);
    const std::string inputfilename = readname(answers, nameexists);
    std::printf("%s \n", tool.dialogue.outputprompt);
    std::fflush(stdout);
    const std::string outputfilename = readname(answers, nameexists);

    std::FILE *inputfile = openinput(inputfilename);
    if (!inputfile) {
        // The name as far as a NUL byte, as it always was, its control characters
        // escaped; on Windows its bytes are the console's code page's, not UTF-8.
        const std::string named = inputfilename.substr(0, inputfilename.find('\0'));
        std::printf("%s: %s \n", tool.failures.inputopen, shown(named, !windowsconsole).c_str());
        return endrun(answers);
    }
    // Opening the input for writing would empty it before it is read.
    std::FILE *outputfile =
        samefile(inputfile, outputfilename) ? nullptr : createfile(outputfilename, tool.outputmode);
    if (!outputfile) {
        std::printf("%s\n", tool.failures.outputopen);
        return endrun(answers);
    }

    // A refused input leaves the output empty. The dialogue's one input is always
    // open, so no later open can fail.
    toolrequest request = {{inputfilename}, {}, nameform::typed, {}, true};
    if (tool.settle)
        tool.settle(request); // no options: nothing to refuse
    const outcome converted = tool.convert(request, inputfile, outputfile);
    std::fclose(inputfile);
    if (converted.end == ending::readfailed && tool.emptyoutput)
        tool.emptyoutput(outputfile);
    const bool closed = std::fclose(outputfile) == 0;

    if (converted.end == ending::refused)
        std::printf("%s\n", converted.refusal.c_str());
    else if (converted.end == ending::readfailed)
        std::printf("%s\n", tool.failures.read);
    else if (converted.end == ending::writefailed || !closed)
        std::printf("%s\n", tool.failures.write);
    else
        std::printf("%s\n", tool.dialogue.success);
    return endrun(answers);
}
