// Tests of both tools: a built program run as a user runs it, answers on its standard input.
#ifndef TESTSUPPORT_PROGRAMRUN_H
#define TESTSUPPORT_PROGRAMRUN_H

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

// The command, such as Wine, that starts the programs under test; none for programs
// of this machine.
#ifndef PROGRAM_LAUNCHER
#define PROGRAM_LAUNCHER ""
#endif

namespace programrun {

// Whether the programs can run under a limit on memory (ulimit -v): not when built with
// AddressSanitizer, which reserves terabytes of address space, nor under Wine.
#if defined(__SANITIZE_ADDRESS__) || defined(WINDOWS_PROGRAMS)
const bool memorylimits = false;
#elif defined(__has_feature)
const bool memorylimits = !__has_feature(address_sanitizer);
#else
const bool memorylimits = true;
#endif

namespace fs = std::filesystem;

inline std::string launcher()
{
    return PROGRAM_LAUNCHER;
}

// Line ends on the console and in text files written in text mode, where the programs
// run: CR LF on Windows, LF here.
#ifdef WINDOWS_PROGRAMS
const bool windows = true;
const std::string lineend = "\r\n";
#else
const bool windows = false;
const std::string lineend = "\n";
#endif

// The device that reads as an empty file, by its name where the programs run.
const std::string nulldevice = windows ? "NUL" : "/dev/null";

// A name with a letter beyond ASCII, é, as typed into a pipe to the programs: UTF-8
// here; for Windows programs the ANSI code page, 1252 under the tests' Wine. On disk
// it is UTF-8 on both.
inline std::string typedname(const std::string &before, const std::string &after)
{
    return before + (windows ? "\xe9" : "\xc3\xa9") + after;
}
inline std::string storedname(const std::string &before, const std::string &after)
{
    return before + "\xc3\xa9" + after;
}

// text with each line feed written as the programs' platform writes it in text mode.
inline std::string textmode(const std::string &text)
{
    std::string stored;
    for (const char c : text)
        stored += c == '\n' ? lineend : std::string(1, c);
    return stored;
}

inline void writefile(const fs::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readfile(const fs::path &path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A fresh, empty working folder for the running test under scratch: its work/ folder,
// beside which the answers and the output of a run are kept.
inline fs::path freshfolder(const fs::path &scratch)
{
    // Suite and name: tests of one name in two suites may run at the same time.
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    const fs::path folder = scratch / "runs" / test->test_suite_name() / test->name();
    fs::remove_all(folder);
    fs::create_directories(folder / "work");
    return folder / "work";
}

struct result {
    std::string output; // all the program wrote to standard output
    int status;         // exit status, or -1 if it did not exit normally or within a minute
};

// program run in folder with answers as its whole standard input, after the shell
// commands in limits (such as a limit on memory). If piped names a file, the
// program's file 3 is a pipe from it, known as /dev/fd/3.
inline result run(const std::string &program, const fs::path &folder, const std::string &answers,
                  const std::string &limits = "", const std::string &piped = "")
{
    writefile(folder.parent_path() / "answers", answers);
    const std::string command =
        "cd '" + folder.string() + "' && " + (piped.empty() ? "" : "cat '" + piped + "' | ") +
        "{ " + limits + " timeout 60 " + (launcher().empty() ? "" : "'" + launcher() + "' ") + "'" +
        program + "' " + (piped.empty() ? "" : "3<&0") + " < ../answers > ../output; }";
    int status = std::system(command.c_str());
    // Now and then Wine fails to start a program: status 1 and not a byte out, where
    // the dialogue's banner always comes first. The run is made once more.
    if (!launcher().empty() && WIFEXITED(status) && WEXITSTATUS(status) == 1 &&
        readfile(folder.parent_path() / "output").empty())
        status = std::system(command.c_str());
    return {readfile(folder.parent_path() / "output"),
            WIFEXITED(status) && WEXITSTATUS(status) != 124 ? WEXITSTATUS(status) : -1};
}

// word as the shell takes it, unchanged.
inline std::string quoted(const std::string &word)
{
    std::string text = "'";
    for (const char c : word)
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

struct commandresult {
    std::string output; // all the program wrote to standard output
    std::string errors; // all it wrote to standard error
    int status;         // exit status, or -1 if it did not exit normally or within a minute
};

// program run in folder with arguments, input as its whole standard input, after the
// shell commands in limits; its standard output piped into the shell command pipe if
// one is given, and what that prints taken as the output.
inline commandresult runcommand(const std::string &program, const fs::path &folder,
                                const std::vector<std::string> &arguments,
                                const std::string &input = "", const std::string &limits = "",
                                const std::string &pipe = "")
{
    writefile(folder.parent_path() / "input", input);
    std::string words = (launcher().empty() ? "" : quoted(launcher()) + " ") + quoted(program);
    for (const std::string &argument : arguments)
        words += " " + quoted(argument);
    const std::string command = "cd " + quoted(folder.string()) + " && { " + limits +
                                " timeout 60 " + words + " < ../input 2> ../errors" +
                                (pipe.empty() ? " > ../output" : "") + "; echo $? > ../status; }" +
                                (pipe.empty() ? "" : " | " + pipe + " > ../output");
    std::system(command.c_str());
    const std::string status = readfile(folder.parent_path() / "status");
    const int exitstatus = status.empty() ? -1 : std::stoi(status);
    return {readfile(folder.parent_path() / "output"), readfile(folder.parent_path() / "errors"),
            exitstatus == 124 || exitstatus > 128 ? -1 : exitstatus};
}

// The names of the temporary files (NAME.PID.partial) left in folder, each followed by a
// blank; empty if there are none.
inline std::string partialfiles(const fs::path &folder)
{
    std::string names;
    for (const auto &entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".partial")
            names += entry.path().filename().string() + " ";
    return names;
}

// A run of a program from its command line, and what it gives.
struct argumentcase {
    const char *name;
    std::vector<std::string> arguments;
    std::string input;  // standard input
    std::string output; // standard output
    std::string errors; // standard error, before text mode
    int status;
    std::string written; // the old output file afterwards
};

// Runs c's arguments in folder and expects what it gives: its standard output and error,
// its status, oldfile holding c.written afterwards, and no temporary file left.
inline void expectrun(const std::string &program, const fs::path &folder, const argumentcase &c,
                      const fs::path &oldfile)
{
    const commandresult got = runcommand(program, folder, c.arguments, c.input);
    EXPECT_EQ(c.output, got.output);
    EXPECT_EQ(textmode(c.errors), got.errors);
    EXPECT_EQ(c.status, got.status);
    EXPECT_EQ(c.written, readfile(oldfile));
    EXPECT_EQ("", partialfiles(folder));
}

// Reads from fd until text has arrived or the program stops writing; what arrived.
inline std::string readuntil(int fd, const std::string &text)
{
    std::string got;
    while (got.find(text) == std::string::npos) {
        pollfd ready = {fd, POLLIN, 0};
        if (poll(&ready, 1, 20000) <= 0) // a prompt held back would never come
            break;
        char block[256];
        const ssize_t length = read(fd, block, sizeof block);
        if (length <= 0)
            break;
        got.append(block, static_cast<std::size_t>(length));
    }
    return got;
}

// program run in folder over two pipes, as at a console: for each step, waits until
// the text it expects has arrived, then types its answer. What arrived at each step.
inline std::vector<std::string>
converse(const std::string &program, const fs::path &folder,
         const std::vector<std::pair<std::string, std::string>> &steps)
{
    int answers[2];
    int output[2];
    if (pipe(answers) != 0 || pipe(output) != 0)
        return {};
    const pid_t child = fork();
    if (child == -1)
        return {};
    if (child == 0) {
        dup2(answers[0], 0);
        dup2(output[1], 1);
        close(answers[1]);
        close(output[0]);
        if (chdir(folder.c_str()) == 0) {
            const std::string starter = launcher();
            if (starter.empty())
                execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
            else
                execl(starter.c_str(), starter.c_str(), program.c_str(),
                      static_cast<char *>(nullptr));
        }
        _exit(127);
    }
    close(answers[0]);
    close(output[1]);
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> arrived;
    for (const auto &step : steps) {
        arrived.push_back(readuntil(output[0], step.first));
        if (write(answers[1], step.second.data(), step.second.size()) < 0)
            break;
    }
    close(answers[1]);
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return arrived;
}

} // namespace programrun

#endif
