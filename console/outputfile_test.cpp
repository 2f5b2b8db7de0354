// Tests of the console layer: the output that a command line names, replaced whole or
// not at all.
#include "console/outputfile.h"
#include "scratchfolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

namespace fs = std::filesystem;

// The stream is a temporary, destroyed at the end of its statement, so the bytes are in the file
// and the file is closed before a test opens it again. Binary mode keeps line feeds as they are on
// Windows.
void writefile(const fs::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Gives the file's bytes untranslated; a file that can't be opened reads as empty.
std::string readfile(const fs::path &path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The names in folder, in order.
std::string namesin(const fs::path &folder)
{
    // A blank follows each name, so a folder holding just heart.h gives "heart.h " and an empty
    // one gives "". A temporary file left behind would lengthen the string and fail the
    // comparison.
    std::string names;
    for (const auto &entry : fs::directory_iterator(folder))
        names += entry.path().filename().string() + " ";
    return names;
}

TEST(outputfile, replacesthefilewholeonceitiskept)
{
    const fs::path folder = freshfolder("replaced");
    writefile(folder / "heart.h", "yesterday's picture\n");
    outputfile output;
    ASSERT_TRUE(output.open((folder / "heart.h").string(), "wb"));
    std::fputs("today's", output.file());
    // Without the flush the text could still sit in the stream's buffer, and the next check would
    // not show that written text stays out of the named file until keep().
    std::fflush(output.file());
    EXPECT_EQ("yesterday's picture\n", readfile(folder / "heart.h")); // not yet
    // The old heart.h and the temporary file beside it.
    EXPECT_EQ(2u, std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    EXPECT_TRUE(output.keep());
    EXPECT_EQ("today's", readfile(folder / "heart.h"));
    EXPECT_EQ("heart.h ", namesin(folder));
}

TEST(outputfile, makesanewfile)
{
    const fs::path folder = freshfolder("new");
    outputfile output;
    ASSERT_TRUE(output.open((folder / "heart.h").string(), "wb"));
    std::fputs("picture", output.file());
    EXPECT_TRUE(output.keep());
    EXPECT_EQ("picture", readfile(folder / "heart.h"));
    EXPECT_EQ("heart.h ", namesin(folder));
}

TEST(outputfile, leavesthefileasitwaswhendiscarded)
{
    const fs::path folder = freshfolder("discarded");
    writefile(folder / "heart.h", "yesterday's picture\n");
    {
        outputfile output;
        ASSERT_TRUE(output.open((folder / "heart.h").string(), "wb"));
        std::fputs("half a pic", output.file());
        output.discard();
    }
    {
        // The destructor finds the stream still open and discards it, so leaving the scope early
        // acts as a failed run does.
        outputfile output; // neither kept nor discarded
        ASSERT_TRUE(output.open((folder / "heart.h").string(), "wb"));
        std::fputs("half a pic", output.file());
    }
    {
        // With no earlier file to fall back on, a discard must leave no new.h at all.
        outputfile output;
        ASSERT_TRUE(output.open((folder / "new.h").string(), "wb"));
        output.discard();
    }
    EXPECT_EQ("yesterday's picture\n", readfile(folder / "heart.h"));
    EXPECT_EQ("heart.h ", namesin(folder));
}

TEST(outputfile, writesbesidethefileunderaname)
{
    const fs::path folder = freshfolder("temporary");
    outputfile output;
    ASSERT_TRUE(output.open((folder / "heart.h").string(), "wb"));
    const std::string name = namesin(folder);
    EXPECT_EQ(0u, name.find("heart.h."));
    // ".partial " with namesin's blank is 9 characters, so finding it at size - 9 means that the
    // name ends there: "heart.h.123.partial " has 20 characters and the match is at 11.
    EXPECT_EQ(name.size() - 9, name.find(".partial "));
    // This removes the file by its noted name and leaves the stream open, so the discard below
    // still has to close it and must cope with a temporary file that is already gone.
    removetemporary(); // as an interrupt or a want of memory does
#ifndef _WIN32
    EXPECT_EQ("", namesin(folder)); // on Windows it goes once it is closed
#endif
    output.discard();
    EXPECT_EQ("", namesin(folder));
}

TEST(outputfile, refusesafolder)
{
    const fs::path folder = freshfolder("folder");
    outputfile output;
    EXPECT_FALSE(output.open(folder.string(), "wb"));
    EXPECT_EQ(nullptr, output.file());
    // The same object can be opened again, as a failed open leaves it holding neither a stream nor
    // a replacement. Here the parent folder doesn't exist, so the temporary file can't be made.
    EXPECT_FALSE(output.open((folder / "missing" / "heart.h").string(), "wb"));
    EXPECT_EQ("", namesin(folder));
}

#ifndef _WIN32
TEST(outputfile, writesadevicedirectly)
{
    outputfile output;
    ASSERT_TRUE(output.open("/dev/null", "w"));
    std::fputs("picture", output.file());
    // Nothing is being replaced, so keep() only closes the stream. A rename here would have put a
    // regular file where the device was, which the next check would catch.
    EXPECT_TRUE(output.keep());
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(outputfile, keepsthepermissionsofthefileitreplaces)
{
    const fs::path folder = freshfolder("permissions");
    writefile(folder / "heart.h", "old");
    // Mode 0600 differs from what a new file gets under a common umask (0666 less 022 is 0644), so
    // the check below passes there only if the permissions were copied.
    fs::permissions(folder / "heart.h", fs::perms::owner_read | fs::perms::owner_write);
    outputfile output;
    ASSERT_TRUE(output.open((folder / "heart.h").string(), "w"));
    EXPECT_TRUE(output.keep());
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write,
              fs::status(folder / "heart.h").permissions());
}

TEST(outputfile, replacesthefilethatalinknames)
{
    const fs::path folder = freshfolder("link");
    fs::create_directory(folder / "pictures");
    writefile(folder / "pictures" / "heart.h", "old");
    // The link's target is relative to the link's own folder, not to the working folder.
    fs::create_symlink("pictures/heart.h", folder / "heart.h");
    outputfile output;
    ASSERT_TRUE(output.open((folder / "heart.h").string(), "w"));
    std::fputs("new", output.file());
    EXPECT_TRUE(output.keep());
    // Renaming onto the unresolved name would have replaced the link itself with a regular file
    // and left pictures/heart.h old.
    EXPECT_TRUE(fs::is_symlink(folder / "heart.h"));
    EXPECT_EQ("new", readfile(folder / "pictures" / "heart.h"));
    EXPECT_EQ("heart.h ", namesin(folder / "pictures"));
}
#endif

} // namespace
