// hexwiden tests: the built program run as a user runs it, answers on its standard input.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs the built program in a scratch folder and checks its console text, its exit status and the
// files that it leaves. Most of the tests go through freshfolder, which lays out the input, and
// run, which starts the program in a shell with its answers in a file and collects the result. The
// last test starts the program itself over two pipes, since only a live exchange shows when a
// prompt appears. The expected texts below are compared byte for byte, blanks before line ends
// included.
const std::string program = HEXWIDEN_PROGRAM;
const std::string banner = "This file convert a 2-bit arrary file into 4-bit array file \n";
const std::string prompts =
    "Pls enter input file name to read: \nPls enter output file name to write: \n";
const std::string success = "Converted success!! \n";
const std::string inputerror = "Error opening input file for reading: ";
const std::string outputerror = "Error opening output file for writing\n";

// Input and expected output go together: two bits become four, 00, 01, 10 and 11 giving 0, 3, c
// and f. So 0x1B (00 01 10 11) gives 0x03, 0xcf. The short forms 0x3 and c0 count as whole bytes:
// 0x00, 0x0f and 0xf0, 0x00.
const std::string logo = "logo\r\n{0x1B, 0xE4, 0x00, 0xFF,\r\n0x5A, 0x3};\r\ndot {c0};\r\n";
const std::string widelogo = "logo\r\n{\r\n"
                             "0x03, 0xcf, 0xfc, 0x30, 0x00, 0x00, 0xff, 0xff, \r\n"
                             "0x33, 0xcc, 0x00, 0x0f, \r\n};\r\n"
                             "dot {\r\n0xf0, 0x00, \r\n};\r\n\r\n\r\n";

void writefile(const fs::path &path, const std::string &bytes)
{
    // Binary mode keeps CR LF as given. The unnamed stream closes at the end of the statement, so
    // the bytes are in the file before the program starts.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that can't be opened reads as an empty string, the same as an empty file.
std::string readfile(const fs::path &path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A fresh working folder for the running test, holding logo.txt.
fs::path freshfolder()
{
    // The folder is named after the running test, so this must be called inside one. Calling it
    // again in the same test empties the folder first.
    const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    const fs::path folder = fs::path(SCRATCH_FOLDER) / "runs" / name;
    fs::remove_all(folder);
    fs::create_directories(folder / "work");
    writefile(folder / "work" / "logo.txt", logo);
    return folder / "work";
}

struct result {
    std::string output; // all the program wrote to standard output
    int status;         // exit status, or -1 if it did not exit normally
};

// The program run in folder with answers as its whole standard input.
result run(const fs::path &folder, const std::string &answers)
{
    writefile(folder.parent_path() / "answers", answers);
    // The cd comes first, so a relative program path would be looked up from folder, and
    // "../answers" and "../output" lie beside it, out of the way of the test's own files. The
    // quotes allow blanks in the paths, but not a single quote.
    const std::string command =
        "cd '" + folder.string() + "' && '" + program + "' < ../answers > ../output";
    const int status = std::system(command.c_str());
    return {readfile(folder.parent_path() / "output"),
            WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(hexwiden, convertsafile)
{
    const fs::path folder = freshfolder();
    const result got = run(folder, "logo.txt\nwide.txt\n");
    EXPECT_EQ(banner + prompts + success, got.output);
    EXPECT_EQ(0, got.status);
    EXPECT_EQ(widelogo, readfile(folder / "wide.txt"));
    EXPECT_EQ(logo, readfile(folder / "logo.txt"));
}

// An array without numbers still gets the line end after its "{" and the one before its "}", hence
// the blank line in b. The comma and blank that end a add no number.
TEST(hexwiden, writesnothingwherenonumberstands)
{
    const fs::path folder = freshfolder();
    writefile(folder / "gaps.txt",
              "a[] = {0x01, 0x02, };\r\nb[] = {};\r\nc[] = {0x03 , 0x04,\r\n};\r\n");
    const result got = run(folder, "gaps.txt wide.txt");
    EXPECT_EQ(banner + prompts + success, got.output);
    EXPECT_EQ("a[] = {\r\n0x00, 0x03, 0x00, 0x0c, \r\n};\r\n"
              "b[] = {\r\n\r\n};\r\n"
              "c[] = {\r\n0x00, 0x0f, 0x00, 0x30, \r\n};\r\n\r\n\r\n",
              readfile(folder / "wide.txt"));
}

TEST(hexwiden, takesbothnamesfromoneline)
{
    const fs::path folder = freshfolder();
    // Longer than the converted text, so bytes left over from the old file would show.
    writefile(folder / "wide.txt", std::string(1000, 'x')); // emptied, then written
    const result got = run(folder, "  logo.txt wide.txt");
    EXPECT_EQ(banner + prompts + success, got.output);
    EXPECT_EQ(widelogo, readfile(folder / "wide.txt"));
}

TEST(hexwiden, readsnamesofanylength)
{
    const fs::path folder = freshfolder();
    fs::path deep;
    // 16 names of 31 characters and 15 separators make 511 characters before the file name is
    // added.
    for (int i = 0; i < 16; ++i)
        deep /= "a-folder-name-of-thirty-letters";
    fs::create_directories(folder / deep);
    fs::copy_file(folder / "logo.txt", folder / deep / "logo.txt");
    const std::string inputname = (deep / "logo.txt").string();
    const std::string outputname = (deep / "a-rather-long-output-file-name.txt").string();
    ASSERT_GT(outputname.size(), 500U);
    const result got = run(folder, inputname + "\n" + outputname + "\n");
    EXPECT_EQ(banner + prompts + success, got.output);
    EXPECT_EQ(widelogo, readfile(folder / outputname));
}

struct errorcase {
    const char *name;
    std::string answers;
    // What follows both prompts, which are expected even when an answer is missing.
    std::string lastline;
};

const errorcase errorcases[] = {
    {"missing input", "missing.txt out.txt", inputerror + "missing.txt \n"},
    {"no answer at all", "", inputerror + " \n"},
    {"only white space", " \n\t\n", inputerror + " \n"},
    {"input is a folder", "folder out.txt", inputerror + "folder \n"},
    {"no second answer", "logo.txt\n", outputerror},
    {"output in a missing folder", "logo.txt nofolder/out.txt", outputerror},
    {"output is a folder", "logo.txt folder", outputerror},
    {"output names the input", "logo.txt logo.txt", outputerror},
    {"output names the input another way", "logo.txt ./folder/../logo.txt", outputerror},
    {"output is a hard link to the input", "logo.txt hardlink.txt", outputerror},
    {"output is a symbolic link to the input", "logo.txt symlink.txt", outputerror},
    {"input is a symbolic link to the output", "symlink.txt logo.txt", outputerror},
};

TEST(hexwiden, endswithoneerrorline)
{
    for (const errorcase &c : errorcases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = freshfolder();
        fs::create_directory(folder / "folder");
        fs::create_hard_link(folder / "logo.txt", folder / "hardlink.txt");
        // The link's target is taken from the link's own folder, so the bare name is enough.
        fs::create_symlink("logo.txt", folder / "symlink.txt");
        const result got = run(folder, c.answers);
        EXPECT_EQ(banner + prompts + c.lastline, got.output);
        EXPECT_EQ(0, got.status);
        EXPECT_EQ(logo, readfile(folder / "logo.txt")); // the input is never emptied
        EXPECT_FALSE(fs::exists(folder / "out.txt"));   // nor an output made
    }
}

// /dev/full opens normally and fails when written to, so the error can only come up after the
// output was opened.
TEST(hexwiden, reportsafailedwrite)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    const fs::path folder = freshfolder();
    const result got = run(folder, "logo.txt /dev/full");
    EXPECT_EQ(banner + prompts + "Error writing output file\n", got.output);
    EXPECT_EQ(0, got.status);
}

TEST(hexwiden, reportsafailedread)
{
    // Reading a process's own memory at offset 0 fails: nothing is mapped there.
    if (!fs::exists("/proc/self/mem"))
        GTEST_SKIP() << "no /proc/self/mem here";
    const fs::path folder = freshfolder();
    const result got = run(folder, "/proc/self/mem out.txt");
    EXPECT_EQ(banner + prompts + "Error reading input file\n", got.output);
    EXPECT_EQ(0, got.status);
    EXPECT_EQ("\r\n\r\n", readfile(folder / "out.txt")); // the pass ended as at the end of input
}

// Reads from fd until text has arrived or the program stops writing; what arrived.
std::string readuntil(int fd, const std::string &text)
{
    // The search covers all that has arrived, so text split between two reads is still found.
    // Anything read beyond it is returned too, and a prompt sent too early then fails the
    // comparison.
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

// Standard output to a pipe is usually buffered in full, so a prompt that isn't flushed before the
// program reads would stay unseen while both sides wait.
TEST(hexwiden, showseachpromptbeforewaiting)
{
    const fs::path folder = freshfolder();
    int answers[2];
    int output[2];
    ASSERT_EQ(0, pipe(answers));
    ASSERT_EQ(0, pipe(output));
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        dup2(answers[0], 0);
        dup2(output[1], 1);
        // If the child kept this end open, its own standard input would never end.
        close(answers[1]);
        close(output[0]);
        if (chdir(folder.c_str()) == 0)
            execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        // Leaves without running the exit handlers or flushing the stdio buffers copied from the
        // test process.
        _exit(127);
    }
    close(answers[0]);
    // With the parent's copy closed, read gives 0 once the child is gone.
    close(output[1]);
    // A write to a child that has ended then returns an error and fails its check, where the
    // signal would end the whole test program. Set after the fork, since an ignored signal stays
    // ignored through exec.
    std::signal(SIGPIPE, SIG_IGN);

    const std::string first = "Pls enter input file name to read: \n";
    EXPECT_EQ(banner + first, readuntil(output[0], first));
    EXPECT_EQ(9, write(answers[1], "logo.txt\n", 9));
    const std::string second = "Pls enter output file name to write: \n";
    EXPECT_EQ(second, readuntil(output[0], second));
    EXPECT_EQ(9, write(answers[1], "wide.txt\n", 9));
    close(answers[1]);
    EXPECT_EQ(success, readuntil(output[0], success));
    close(output[0]);
    int status = 0;
    // The child has ended, and its output file is complete, before the file is compared.
    waitpid(child, &status, 0);
    EXPECT_EQ(widelogo, readfile(folder / "wide.txt"));
}

} // namespace
