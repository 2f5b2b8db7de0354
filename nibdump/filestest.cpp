// nibdump tests: reading the answers (answertests.h) and telling files apart.
#include "nibdump.h"
#include "testbitmap.h"

// The tests of the answers, written against the declarations above.
#include "answertests.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A fresh folder for one test, holding a.bmp of 3 bytes.
fs::path freshfolder(const std::string &name)
{
    fs::path folder = fs::path(SCRATCH_FOLDER) / name;
    // What an earlier run left has to go first: a hard.bmp still there, for one, would make
    // create_hard_link throw in the samefile test.
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::FILE *made = std::fopen((folder / "a.bmp").string().c_str(), "wb");
    std::fputs("abc", made);
    std::fclose(made);
    return folder;
}

TEST(openbitmap, opensfilesbutnotfolders)
{
    const fs::path folder = freshfolder("openbitmap");
    std::FILE *file = openbitmap((folder / "a.bmp").string());
    EXPECT_NE(nullptr, file);
    // EXPECT_NE lets the test go on after a failure, so a null file must be kept from fclose.
    if (file)
        std::fclose(file);
    EXPECT_EQ(nullptr, openbitmap(folder.string()));
    EXPECT_EQ(nullptr, openbitmap((folder / "missing.bmp").string()));
    EXPECT_EQ(nullptr, openbitmap(""));
}

TEST(emptytext, emptiesatextfilewhatitholds)
{
    const fs::path folder = freshfolder("emptytext");
    std::FILE *file = opentext((folder / "a.txt").string());
    ASSERT_NE(nullptr, file);
    std::fputs("half a picture\n", file); // some of it still in the stream's buffer
    // Splits the text between the file and the stream's buffer, so that emptying only one of the
    // two would fail the size check below.
    ASSERT_EQ(0, std::fflush(file));
    std::fputs("and more\n", file);
    EXPECT_TRUE(emptytext(file));
    EXPECT_EQ(0, std::fclose(file));
    EXPECT_EQ(0U, fs::file_size(folder / "a.txt"));
}

TEST(holdsnul, makesanamethatnamesnofile)
{
    const fs::path folder = freshfolder("holdsnul"); // "nul" names a device on Windows
    const std::string file = (folder / "a.txt").string();
    std::FILE *made = std::fopen(file.c_str(), "wb");
    std::fclose(made);
    // Built by count, since a string made from the literal "\0" would stop at the null and be
    // empty.
    const std::string nul(1, '\0');

    // Up to its null, this name is that of a.txt, which exists. A function that handed it on as a
    // C string would find that file, so the null, false and false expected below show that the
    // name is refused whole, not cut short.
    EXPECT_TRUE(holdsnul(file + nul + "x.txt"));
    EXPECT_FALSE(holdsnul(file));
    EXPECT_EQ(nullptr, openbitmap(file + nul + "x.txt"));
    EXPECT_FALSE(nameexists(file + nul + "x.txt"));
    std::FILE *opened = openbitmap(file);
    ASSERT_NE(nullptr, opened);
    EXPECT_FALSE(samefile(opened, file + nul + "x.txt"));
    std::fclose(opened);
    // No file o exists yet, and a name cut at its null would create it; the next line checks that
    // nothing was made.
    EXPECT_EQ(nullptr, opentext((folder / "o").string() + nul + "x.txt"));
    EXPECT_FALSE(fs::exists(folder / "o"));
}

TEST(samefile, knowsthefileunderanyname)
{
    const fs::path folder = freshfolder("samefile");
    // An empty file of its own in the same folder, for the case where samefile must say no.
    std::fclose(std::fopen((folder / "b.bmp").string().c_str(), "wb"));
    fs::create_hard_link(folder / "a.bmp", folder / "hard.bmp");
    std::FILE *a = openbitmap((folder / "a.bmp").string());
    ASSERT_NE(nullptr, a);
    EXPECT_TRUE(samefile(a, (folder / "a.bmp").string()));
    // The path steps up out of the folder and back in by its name, so the two names differ as text
    // but lead to one file.
    EXPECT_TRUE(samefile(a, (folder / "." / ".." / folder.filename() / "a.bmp").string()));
    EXPECT_TRUE(samefile(a, (folder / "hard.bmp").string()));
#ifndef _WIN32 // where making a symbolic link takes no special privilege
    // The target is relative to the folder that holds the link, not to the working directory, so
    // the bare name is enough.
    fs::create_symlink("a.bmp", folder / "soft.bmp");
    EXPECT_TRUE(samefile(a, (folder / "soft.bmp").string()));
#endif
    EXPECT_FALSE(samefile(a, (folder / "b.bmp").string()));
    EXPECT_FALSE(samefile(a, (folder / "missing.txt").string()));
    std::fclose(a);
}

TEST(knownsize, tellsthesizeofaregularfileonly)
{
    const fs::path folder = freshfolder("knownsize");
    std::FILE *a = openbitmap((folder / "a.bmp").string());
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(3, knownsize(a));
    std::fclose(a);

    // The command's 4 or more bytes of output don't matter: the stream is a pipe, so its size is
    // -1 even with data waiting.
    std::FILE *pipe = popen("echo abc", "r");
    ASSERT_NE(nullptr, pipe);
    EXPECT_EQ(-1, knownsize(pipe));
    pclose(pipe);
}

TEST(openbitmap, opensthenulldevice)
{
#ifdef _WIN32
    std::FILE *file = openbitmap("NUL");
    ASSERT_NE(nullptr, file);
    EXPECT_FALSE(samefile(file, "NUL")); // a device has no file identity here
#else
    std::FILE *file = openbitmap("/dev/null");
    ASSERT_NE(nullptr, file);
#endif
    EXPECT_EQ(-1, knownsize(file));
    // The device opens like a file but gives no byte, so the first read already meets the end.
    EXPECT_EQ(EOF, std::getc(file));
    std::fclose(file);
}

} // namespace
