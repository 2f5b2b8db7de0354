// The console layer: a run of a tool from its command line, and its ending.
#include "commandrun.h"
#include "answers.h"
#include "commandline.h"
#include "endrun.h"
#include "files.h"
#include "outputfile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The tool whose run ends when memory runs out; set once by runcommandline.
const char *runningtool = "";

[[noreturn]] void outofmemory()
{
    removetemporary();
    std::fputs(runningtool, stderr);
    std::fputs(": Not enough memory\n", stderr);
    std::exit(1);
}

// A name as the lines show it.
std::string shown(const std::string &name, const char *stream)
{
    return name == "-" ? stream : name;
}

// The system's reason for a failure, from its errno.
std::string reason(int error)
{
    return std::strerror(error);
}

// Tells a failure in one line on standard error: the tool, the file, the words, and
// the reason if there is one; exit status 1.
int fail(const tooldescription &tool, const std::string &file, const std::string &words,
         const std::string &why = "")
{
    std::string line = std::string(tool.name) + ": " + file + ": " + words;
    if (!why.empty())
        line += ": " + why;
    std::fflush(stdout);
    printline(stderr, line);
    return 1;
}

int usageerror(const tooldescription &tool, const std::string &error)
{
    printline(stderr, std::string(tool.name) + ": " + error);
    printline(stderr, std::string("Try '") + tool.name + " --help'.");
    return 2;
}

// What ends a folder's name in a path.
#ifdef _WIN32
const char separators[] = "/\\:";
#else
const char separators[] = "/";
#endif

// The file name's start in name, after its folders.
std::size_t filenamestart(const std::string &name)
{
    const std::size_t slash = name.find_last_of(separators);
    return slash == std::string::npos ? 0 : slash + 1;
}

// Where name's last extension starts: a dot in its file name, not the first character;
// name's end if there is none.
std::size_t extensionstart(const std::string &name)
{
    const std::size_t start = filenamestart(name);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot <= start ? name.size() : dot;
}

// The conversion that settings ask of tool; its exit status.
int convert(const tooldescription &tool, const runsettings &settings)
{
    const std::string input = shown(settings.input, "standard input");
    const std::string output = shown(settings.output, "standard output");
    std::FILE *inputfile =
        settings.input == "-" ? standardinput() : openinput(settings.input, nameform::utf8);
    if (!inputfile)
        return fail(tool, input, tool.inputopenerror, reason(errno));
    // Writing the input would lose it before it is read.
    if (settings.output != "-" && samefile(inputfile, settings.output, nameform::utf8)) {
        std::fclose(inputfile);
        return fail(tool, output, tool.outputopenerror, "it is the input file");
    }
    outputfile outputfile;
    if (!outputfile.open(settings.output, tool.outputmode)) {
        const int error = errno;
        std::fclose(inputfile);
        return fail(tool, output, tool.outputopenerror, reason(error));
    }

    const outcome result = tool.convert(inputfile, outputfile.file());
    std::fclose(inputfile);
    switch (result.end) {
    case ending::refused:
        outputfile.discard();
        return fail(tool, input, result.refusal);
    case ending::readfailed:
        outputfile.discard();
        return fail(tool, input, tool.readerror);
    case ending::writefailed:
        outputfile.discard();
        return fail(tool, output, tool.writeerror, reason(result.error));
    case ending::converted:
        break;
    }
    if (!outputfile.keep())
        return fail(tool, output, tool.writeerror, reason(errno));
    return 0;
}

} // namespace

runsettings settingsfor(const tooldescription &tool, const std::vector<std::string> &arguments,
                        bool ownwindow)
{
    const std::vector<optiondefinition> options = {
        {'o', "output", true},
        {'h', "help", false},
        {0, "version", false},
    };
    runsettings settings;
    const commandline line = parsecommandline(arguments, options);
    settings.error = line.error;
    for (const auto &option : line.options) {
        if (option.first == "help")
            settings.help = true;
        else if (option.first == "version")
            settings.version = true;
        else if (option.first == "output") {
            settings.output = option.second;
            settings.outputnamed = true;
        }
    }
    if (!settings.error.empty() || settings.help || settings.version)
        return settings;
    if (line.operands.empty())
        settings.error = tool.noinput;
    else if (line.operands.size() > 1)
        settings.error = "extra operand '" + line.operands[1] + "'";
    else
        settings.input = line.operands[0];
    // A file dropped onto the program's icon: its text goes beside it, not to a
    // console window that would close with it.
    if (settings.error.empty() && ownwindow && !settings.outputnamed && settings.input != "-") {
        settings.output = tool.besideinput(settings.input);
        settings.besideinput = true;
    }
    return settings;
}

int runcommandline(const tooldescription &tool, int argc, char **argv)
{
    runningtool = tool.name;
    std::set_new_handler(outofmemory);
    const runsettings settings =
        settingsfor(tool, commandarguments(argc, argv), consolewindowofitsown());
    if (!settings.error.empty())
        return usageerror(tool, settings.error);
    if (settings.help) {
        std::fputs(tool.help, stdout);
        return 0;
    }
    if (settings.version) {
        std::printf("%s %s\n", tool.name, PICTURETEXT_VERSION);
        return 0;
    }
    if (!settings.besideinput)
        return convert(tool, settings);

    const int status = convert(tool, settings);
    if (status == 0)
        printline(stdout, "Wrote " + settings.output.substr(filenamestart(settings.output)));
    answerreader answers(stdin);
    waitforenter(answers, 1);
    return status;
}

std::string withextension(const std::string &input, const std::string &extension)
{
    return input.substr(0, extensionstart(input)) + extension;
}

std::string beforeextension(const std::string &input, const std::string &mark)
{
    const std::size_t start = extensionstart(input);
    return input.substr(0, start) + mark + input.substr(start);
}
