// nibdump tests: the size of a bitmap file.
#include "console/files.h"
#include "fileaccess.h"
#include "scratchfolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A fresh folder for one test, holding a.bmp of 3 bytes.
fs::path folderwithbitmap(const std::string &name)
{
    fs::path folder = freshfolder(name);
    std::FILE *made = std::fopen((folder / "a.bmp").string().c_str(), "wb");
    std::fputs("abc", made);
    std::fclose(made);
    return folder;
}

TEST(knownsize, tellsthesizeofaregularfileonly)
{
    const fs::path folder = folderwithbitmap("knownsize");
    std::FILE *a = openinput((folder / "a.bmp").string());
    ASSERT_NE(nullptr, a);
    // The 3 bytes are those of "abc": fputs writes no terminating null.
    EXPECT_EQ(3, knownsize(a));
    std::fclose(a);

    // A pipe has no size to tell, however much the command writes into it.
    std::FILE *pipe = popen("echo abc", "r");
    ASSERT_NE(nullptr, pipe);
    EXPECT_EQ(-1, knownsize(pipe));
    pclose(pipe);
}

// The null device opens as a file does but is a character device: a size of 0 would make it pass
// for an empty regular file, so it must give -1.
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
