// Tests of both tools: runs in which memory runs out, each allocation failing in turn in
// a build that fails the one it is told to (failingnew.cpp), and runs under limits on
// memory (ulimit -v) that fail the C library's allocations too.
#ifndef TESTSUPPORT_MEMORYSWEEP_H
#define TESTSUPPORT_MEMORYSWEEP_H

#include "programrun.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace memorysweep {

namespace fs = std::filesystem;

// The shell commands before a run of a program built with failingnew.cpp, in which
// allocation number failing fails (0: none) and the count is written to ../count.
inline std::string failing(unsigned long failing)
{
    return "export FAILING_ALLOCATION=" + std::to_string(failing) +
           " ALLOCATIONS_COUNTED=../count &&";
}

// The number of allocations that the last run in folder made.
inline unsigned long allocations(const fs::path &folder)
{
    const std::string count = programrun::readfile(folder.parent_path() / "count");
    return count.empty() ? 0 : std::stoul(count);
}

// The limits searched, in KiB of address space: from 1 MiB, under which no program
// starts, to 1 GiB.
const unsigned long leastsearched = 1024;
const unsigned long mostsearched = 1024UL * 1024;

// The shell commands before a run under a limit of kib KiB of address space.
inline std::string limit(unsigned long kib)
{
    return "ulimit -v " + std::to_string(kib) + " &&";
}

// The least limit in KiB, to a 16th of a MiB, between low (under which passes is false)
// and high (under which it is true), under which passes is true.
inline unsigned long leastlimit(const std::function<bool(unsigned long)> &passes, unsigned long low,
                                unsigned long high)
{
    while (high - low > 64) {
        const unsigned long middle = low + (high - low) / 2;
        (passes(middle) ? high : low) = middle;
    }
    return high;
}

// The last line of output, without its line end; empty if there is none.
inline std::string lastline(const std::string &output)
{
    std::string text = output;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    const std::size_t start = text.rfind('\n');
    return start == std::string::npos ? text : text.substr(start + 1);
}

// A program run as memory runs out, in folder, with answers that name its input (which
// holds inputbytes) and its output.
struct sweep {
    std::string program;
    fs::path folder;
    std::string answers;
    fs::path input;
    std::string inputbytes;
    fs::path output;
    std::string banner;               // the program's first line
    std::string converted;            // its whole output when it converts
    std::set<std::string> documented; // its last lines (see isoneof)
};

// True if line is one of lines, or starts with one of them that ends with a blank, as
// a line that goes on with a name or a number found does.
inline bool isoneof(const std::set<std::string> &lines, const std::string &line)
{
    for (const std::string &known : lines)
        if (line == known ||
            (!known.empty() && known.back() == ' ' && line.compare(0, known.size(), known) == 0))
            return true;
    return false;
}

// True if output is a beginning of dialogue followed by line, and nothing else.
inline bool endswithline(const std::string &output, const std::string &dialogue,
                         const std::string &line)
{
    return output.size() >= line.size() &&
           output.compare(output.size() - line.size(), line.size(), line) == 0 &&
           dialogue.compare(0, output.size() - line.size(), output, 0,
                            output.size() - line.size()) == 0;
}

// Runs the sweep's program under 41 limits evenly from the least at which it starts
// (prints its banner) to the least at which it converts. Each run must end with exit
// status 0 and a documented last line, leave the output empty unless it converted, and
// the input unchanged. The last lines seen.
inline std::set<std::string> sweeplimits(const sweep &swept)
{
    const auto runwithin = [&](unsigned long kib, const std::string &answers) {
        return programrun::run(swept.program, swept.folder, answers, limit(kib));
    };
    const std::string &banner = swept.banner;
    const unsigned long starts = leastlimit(
        [&](unsigned long kib) {
            return runwithin(kib, "").output.compare(0, banner.size(), banner) == 0;
        },
        leastsearched, mostsearched);
    const unsigned long converts = leastlimit(
        [&](unsigned long kib) { return runwithin(kib, swept.answers).output == swept.converted; },
        starts, mostsearched);
    std::set<std::string> seen;
    const unsigned long steps = 40;
    for (unsigned long step = 0; step <= steps; ++step) {
        const unsigned long kib = starts + (converts - starts) * step / steps;
        SCOPED_TRACE("ulimit -v " + std::to_string(kib));
        fs::remove(swept.output);
        const programrun::result got = runwithin(kib, swept.answers);
        EXPECT_EQ(0, got.status); // neither a signal nor an abort
        const std::string line = lastline(got.output);
        EXPECT_TRUE(isoneof(swept.documented, line)) << got.output;
        if (got.output != swept.converted) {
            EXPECT_EQ("", programrun::readfile(swept.output));
        }
        EXPECT_TRUE(swept.inputbytes == programrun::readfile(swept.input));
        seen.insert(line);
    }
    return seen;
}

// Runs the sweep's program, a build with failingnew.cpp, once failing each allocation
// that a whole conversion makes, in turn. Each run must end with exit status 0 and the
// dialogue as far as it came followed by line alone, leave the output empty, and the
// input unchanged.
inline void failallocations(const sweep &swept, const std::string &dialogue,
                            const std::string &line)
{
    const programrun::result whole =
        programrun::run(swept.program, swept.folder, swept.answers, failing(0));
    EXPECT_EQ(swept.converted, whole.output);
    const unsigned long count = allocations(swept.folder);
    EXPECT_GE(count, 4u); // both names, a block to read and one to write
    for (unsigned long allocation = 1; allocation <= count; ++allocation) {
        SCOPED_TRACE("allocation " + std::to_string(allocation) + " of " + std::to_string(count));
        fs::remove(swept.output);
        const programrun::result got =
            programrun::run(swept.program, swept.folder, swept.answers, failing(allocation));
        EXPECT_EQ(0, got.status);
        EXPECT_TRUE(endswithline(got.output, dialogue, line)) << got.output;
        EXPECT_EQ("", programrun::readfile(swept.output));
        EXPECT_TRUE(swept.inputbytes == programrun::readfile(swept.input));
    }
}

// Runs program, a build with failingnew.cpp, from its command line in folder with
// arguments that write output, once failing each allocation that a whole conversion
// makes, in turn. Each run must end with exit status 1 and line alone on standard
// error, and leave output as it was (before), with no temporary file beside it.
inline void failcommandallocations(const std::string &program, const fs::path &folder,
                                   const std::vector<std::string> &arguments,
                                   const fs::path &output, const std::string &line)
{
    const std::string before = programrun::readfile(output);
    const programrun::commandresult whole =
        programrun::runcommand(program, folder, arguments, "", failing(0));
    EXPECT_EQ(0, whole.status);
    const std::string converted = programrun::readfile(output);
    EXPECT_NE(before, converted);
    const unsigned long count = allocations(folder);
    EXPECT_GE(count, 3u); // the arguments, a block to read and one to write
    for (unsigned long allocation = 1; allocation <= count; ++allocation) {
        SCOPED_TRACE("allocation " + std::to_string(allocation) + " of " + std::to_string(count));
        programrun::writefile(output, before);
        const programrun::commandresult got =
            programrun::runcommand(program, folder, arguments, "", failing(allocation));
        EXPECT_EQ(1, got.status);
        EXPECT_EQ("", got.output);
        EXPECT_EQ(line, got.errors);
        EXPECT_EQ(before, programrun::readfile(output));
        EXPECT_EQ("", programrun::partialfiles(folder));
    }
}

// Runs program from its command line in folder with arguments that write output, under
// 41 limits evenly from the least at which it starts (answers --version) to the least at
// which it converts. Each run must end with exit status 0, output converted, or 1 and
// one line of documented (whole lines, their line ends as the program writes them) on
// standard error and nothing on standard output, output as it was, with no temporary
// file beside it. The lines seen.
inline std::set<std::string> sweepcommandlimits(const std::string &program, const fs::path &folder,
                                                const std::vector<std::string> &arguments,
                                                const fs::path &output,
                                                const std::set<std::string> &documented)
{
    const std::string before = programrun::readfile(output);
    const auto runwithin = [&](unsigned long kib, const std::vector<std::string> &words) {
        programrun::writefile(output, before);
        return programrun::runcommand(program, folder, words, "", limit(kib));
    };
    const unsigned long starts =
        leastlimit([&](unsigned long kib) { return runwithin(kib, {"--version"}).status == 0; },
                   leastsearched, mostsearched);
    const unsigned long converts =
        leastlimit([&](unsigned long kib) { return runwithin(kib, arguments).status == 0; }, starts,
                   mostsearched);
    std::set<std::string> seen;
    const unsigned long steps = 40;
    for (unsigned long step = 0; step <= steps; ++step) {
        const unsigned long kib = starts + (converts - starts) * step / steps;
        SCOPED_TRACE("ulimit -v " + std::to_string(kib));
        const programrun::commandresult got = runwithin(kib, arguments);
        EXPECT_EQ("", programrun::partialfiles(folder));
        if (got.status == 0) {
            EXPECT_NE(before, programrun::readfile(output));
            continue;
        }
        EXPECT_EQ(1, got.status) << got.errors; // neither a signal nor an abort
        EXPECT_EQ(1u, documented.count(got.errors)) << got.errors;
        EXPECT_EQ(before, programrun::readfile(output));
        seen.insert(got.errors);
    }
    return seen;
}

} // namespace memorysweep

#endif
