// The console layer: a run of a tool from its command line, and its ending.
#include "commandrun.h"
#include "answers.h"
#include "commandline.h"
#include "endrun.h"
#include "files.h"
#include "outputfile.h"
#include "quoting.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

namespace {

// The options that every tool takes, beside its own.
const optiondefinition commonoptions[] = {
    {'o', "output", true, false, "FILE",
     "write the text to FILE, replaced whole once it is all\n"
     "written (standard output if none is given, or for -)"},
    {'h', "help", false, false, "", "print this help and end"},
    {0, "version", false, false, "", "print the version and end"},
};

// The tool whose run ends when memory runs out; set once by runcommandline.
const char *runningtool = "";

[[noreturn]] void outofmemory()
{
    removetemporary();
    std::fputs(runningtool, stderr);
    std::fputs(": Not enough memory\n", stderr);
    std::exit(1);
}

// A name as the lines show it: "-" as the stream it stands for.
std::string nameshown(const std::string &name, const char *stream)
{
    return name == "-" ? stream : shown(name);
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

// Writes text to standard output; its exit status: 0, or 1 with the line of a write
// that fails (a full disk, a closed standard output).
int printout(const tooldescription &tool, const std::string &text)
{
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0)
        return 0;
    const int error = errno;
    std::clearerr(stdout);
    return fail(tool, "standard output", tool.failures.write, reason(error));
}

int usageerror(const tooldescription &tool, const std::string &error)
{
    printline(stderr, std::string(tool.name) + ": " + error);
    printline(stderr, std::string("Try '") + tool.name + " --help'.");
    return 2;
}

// Opens every input that settings name, to tell one that does not open, or that is the
// output, before the output is touched; keeps the first open in first. Its exit
// status: 0 if all of them open.
int openinputs(const tooldescription &tool, const runsettings &settings, std::FILE *&first)
{
    const std::vector<std::string> &inputs = settings.request.inputs;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const bool standard = inputs[i] == "-";
        std::FILE *file = standard ? standardinput() : openinput(inputs[i], nameform::utf8);
        if (!file) {
            const int error = errno;
            if (first)
                std::fclose(first);
            return fail(tool, nameshown(inputs[i], "standard input"), tool.failures.inputopen,
                        reason(error));
        }
        // Writing an input would lose it before it is read.
        const bool isoutput =
            settings.output != "-" && samefile(file, settings.output, nameform::utf8);
        if (i == 0)
            first = file;
        else if (!standard)
            std::fclose(file);
        if (isoutput) {
            std::fclose(first);
            return fail(tool, shown(settings.output), tool.failures.outputopen,
                        "it is the input file");
        }
    }
    return 0;
}

// The conversion that settings ask of tool; its exit status.
int convert(const tooldescription &tool, const runsettings &settings)
{
    std::FILE *inputfile = nullptr;
    if (const int status = openinputs(tool, settings, inputfile))
        return status;
    const std::string output = nameshown(settings.output, "standard output");
    outputfile outputfile;
    if (!outputfile.open(settings.output, tool.outputmode)) {
        const int error = errno;
        std::fclose(inputfile);
        return fail(tool, output, tool.failures.outputopen,
                    (outputfile.folderrefused() ? "its folder takes no new file: " : "") +
                        reason(error));
    }

    toolrequest request = settings.request;
    request.replaceable = outputfile.replaces();
    const outcome result = tool.convert(request, inputfile, outputfile.file());
    std::fclose(inputfile);
    const std::string input = nameshown(settings.request.inputs[result.input], "standard input");
    switch (result.end) {
    case ending::refused: // at a line of the input, as compilers say: "fonts.c:12: "
        outputfile.discard();
        return fail(tool, input + (result.line > 0 ? ":" + std::to_string(result.line) : ""),
                    result.refusal);
    case ending::readfailed:
        outputfile.discard();
        return fail(tool, input, tool.failures.read);
    case ending::openfailed:
        outputfile.discard();
        return fail(tool, input, tool.failures.inputopen, reason(result.error));
    case ending::writefailed:
        outputfile.discard();
        return fail(tool, output, tool.failures.write, reason(result.error));
    case ending::converted:
        break;
    }
    if (!outputfile.keep())
        return fail(tool, output, tool.failures.write, reason(errno));
    return 0;
}

} // namespace

runsettings settingsfor(const tooldescription &tool, const std::vector<std::string> &arguments,
                        bool ownwindow)
{
    std::vector<optiondefinition> options(std::begin(commonoptions), std::end(commonoptions));
    options.insert(options.end(), tool.options, tool.options + tool.optioncount);
    runsettings settings;
    const commandline line = parsecommandline(arguments, options);
    settings.error = line.error;
    for (const auto &option : line.options) {
        if (option.first == "help")
            settings.help = true;
        else if (option.first == "version")
            settings.version = true;
        else if (option.first == "output")
            settings.output = option.second;
        else
            settings.request.options.push_back(option);
    }
    if (!settings.error.empty() || settings.help || settings.version)
        return settings;
    if (tool.listing)
        settings.listing = tool.listing(settings.request.options);
    if (!settings.listing.empty())
        return settings;
    if (line.operands.empty())
        settings.error = tool.noinput;
    else if (line.operands.size() > 1 && !tool.severalinputs)
        settings.error = "extra operand " + quoted(line.operands[1]);
    else
        settings.request.inputs = line.operands;
    if (settings.error.empty() && tool.settle)
        settings.error = tool.settle(settings.request);
    // A file dropped onto the program's icon, which comes as the one argument and
    // nothing else: its text goes beside it, not to a console window that would close
    // with it. Any other run is the command line's, whatever window it has.
    const std::vector<std::string> &inputs = settings.request.inputs;
    if (settings.error.empty() && ownwindow && arguments.size() == 1 && inputs.size() == 1 &&
        inputs[0] == arguments[0] && inputs[0] != "-") {
        settings.output = tool.besideinput(inputs[0]);
        settings.besideinput = true;
    }
    settings.request.outputfile = settings.output != "-";
    return settings;
}

std::string helptext(const tooldescription &tool)
{
    const std::string usage = tool.madeusage ? tool.madeusage() : tool.usage;
    std::string text = usage + "\n" + helplines(commonoptions[0]);
    for (std::size_t i = 0; i < tool.optioncount; ++i)
        text += helplines(tool.options[i]);
    return text + helplines(commonoptions[1]) + helplines(commonoptions[2]) + "\n" + tool.examples;
}

int runcommandline(const tooldescription &tool, int argc, char **argv)
{
    runningtool = tool.name;
    std::set_new_handler(outofmemory);
    const runsettings settings =
        settingsfor(tool, commandarguments(argc, argv), consolewindowofitsown());
    if (!settings.error.empty())
        return usageerror(tool, settings.error);
    if (settings.help)
        return printout(tool, helptext(tool));
    if (settings.version)
        return printout(tool, std::string(tool.name) + " " + PICTURETEXT_VERSION + "\n");
    if (!settings.listing.empty())
        return printout(tool, settings.listing);
    if (!settings.besideinput)
        return convert(tool, settings);

    const int status = convert(tool, settings);
    if (status == 0)
        printline(stdout, "Wrote " + filenameof(settings.output));
    answerreader answers(stdin);
    waitforenter(answers, 1);
    return status;
}
