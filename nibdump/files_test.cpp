// nibdump tests: the bitmap's size, and the text file emptied.
#include "console/files.h"
#include "files.h"
#include "scratchfolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A fresh folder for one test, holding a.bmp of 3 bytes.
fs::path folderwithbitmap(const std::string &name)
{
    fs::path folder = freshfolder(name);
    // fputs leaves out the terminating null, so the file holds exactly the 3 bytes that the size
    // test expects.
    std::FILE *made = std::fopen((folder / "a.bmp").string().c_str(), "wb");
    std::fputs("abc", made);
    std::fclose(made);
    return folder;
}

TEST(emptytext, emptiesatextfilewhatitholds)
{
    const fs::path folder = folderwithbitmap("emptytext");
    std::FILE *file = createfile((folder / "a.txt").string(), "w");
    ASSERT_NE(nullptr, file);
    std::fputs("half a picture\n", file); // some of it still in the stream's buffer
    // The flush puts the first line in the file while the second is still to be written, so
    // emptytext has to drop both.
    ASSERT_EQ(0, std::fflush(file));
    std::fputs("and more\n", file);
    EXPECT_TRUE(emptytext(file));
    // Closing writes out whatever the stream still holds, so text left in its buffer would show in
    // the size taken afterwards.
    EXPECT_EQ(0, std::fclose(file));
    EXPECT_EQ(0U, fs::file_size(folder / "a.txt"));
}

TEST(knownsize, tellsthesizeofaregularfileonly)
{
    const fs::path folder = folderwithbitmap("knownsize");
    std::FILE *a = openinput((folder / "a.bmp").string());
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(3, knownsize(a));
    std::fclose(a);

    // A stream from popen has to be ended by pclose, not fclose; pclose also waits for the
    // command.
    std::FILE *pipe = popen("echo abc", "r");
    ASSERT_NE(nullptr, pipe);
    EXPECT_EQ(-1, knownsize(pipe));
    pclose(pipe);
}

TEST(knownsize, isnotknownforthenulldevice)
{
#ifdef _WIN32
    std::FILE *file = openinput("NUL");
#else
    std::FILE *file = openinput("/dev/null");
#endif
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(-1, knownsize(file));
    std::fclose(file);
}

} // namespace
