// nibdump tests: the bitmap's size, and the text file emptied.
#include "console/files.h"
#include "files.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A fresh folder for one test, holding a.bmp of 3 bytes.
fs::path freshfolder(const std::string &name)
{
    fs::path folder = fs::path(SCRATCH_FOLDER) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::FILE *made = std::fopen((folder / "a.bmp").string().c_str(), "wb");
    std::fputs("abc", made);
    std::fclose(made);
    return folder;
}

TEST(emptytext, emptiesatextfilewhatitholds)
{
    const fs::path folder = freshfolder("emptytext");
    std::FILE *file = createfile((folder / "a.txt").string(), "w");
    ASSERT_NE(nullptr, file);
    std::fputs("half a picture\n", file); // some of it still in the stream's buffer
    ASSERT_EQ(0, std::fflush(file));
    std::fputs("and more\n", file);
    EXPECT_TRUE(emptytext(file));
    EXPECT_EQ(0, std::fclose(file));
    EXPECT_EQ(0U, fs::file_size(folder / "a.txt"));
}

TEST(knownsize, tellsthesizeofaregularfileonly)
{
    const fs::path folder = freshfolder("knownsize");
    std::FILE *a = openinput((folder / "a.bmp").string());
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(3, knownsize(a));
    std::fclose(a);

    std::FILE *pipe = popen("echo abc", "r");
    ASSERT_NE(nullptr, pipe);
    EXPECT_EQ(-1, knownsize(pipe));
    pclose(pipe);
}

TEST(knownsize, isnotknownforthenulldevice)
{
#ifdef _WIN32
    std::FILE *file = openinput("NUL");
    ASSERT_NE(nullptr, file);
    EXPECT_FALSE(samefile(file, "NUL")); // a device has no file identity here
#else
    std::FILE *file = openinput("/dev/null");
    ASSERT_NE(nullptr, file);
#endif
    EXPECT_EQ(-1, knownsize(file));
    EXPECT_EQ(EOF, std::getc(file));
    std::fclose(file);
}

} // namespace
