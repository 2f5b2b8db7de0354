// Tests of the console layer: the files that the answers name, told apart.
#include "console/files.h"
#include "scratchfolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#endif

namespace {

namespace fs = std::filesystem;

TEST(openinput, opensfilesbutnotfolders)
{
    const fs::path folder = freshfolder("openinput");
    std::FILE *made = std::fopen((folder / "a.txt").string().c_str(), "wb");
    std::fclose(made);

    std::FILE *file = openinput((folder / "a.txt").string());
    EXPECT_NE(nullptr, file);
    if (file)
        std::fclose(file);
    EXPECT_EQ(nullptr, openinput(folder.string()));
    EXPECT_EQ(nullptr, openinput((folder / "missing.txt").string()));
    EXPECT_EQ(nullptr, openinput(""));
}

TEST(holdsnul, makesanamethatnamesnofile)
{
    const fs::path folder = freshfolder("holdsnul"); // "nul" names a device on Windows
    const std::string file = (folder / "a.txt").string();
    std::FILE *made = std::fopen(file.c_str(), "wb");
    std::fclose(made);
    const std::string nul(1, '\0');

    EXPECT_TRUE(holdsnul(file + nul + "x.txt"));
    EXPECT_FALSE(holdsnul(file));
    EXPECT_EQ(nullptr, openinput(file + nul + "x.txt"));
    EXPECT_FALSE(nameexists(file + nul + "x.txt"));
    std::FILE *opened = openinput(file);
    ASSERT_NE(nullptr, opened);
    EXPECT_FALSE(samefile(opened, file + nul + "x.txt"));
    std::fclose(opened);
    EXPECT_EQ(nullptr, createfile((folder / "o").string() + nul + "x.txt", "wb"));
    EXPECT_FALSE(fs::exists(folder / "o"));
}

TEST(samefile, knowsthefileunderanyname)
{
    const fs::path folder = freshfolder("samefile");
    for (const char *name : {"a.txt", "b.txt"}) {
        std::FILE *made = std::fopen((folder / name).string().c_str(), "wb");
        std::fclose(made);
    }
    fs::create_hard_link(folder / "a.txt", folder / "hardlink.txt");
    std::FILE *opened = openinput((folder / "a.txt").string());
    ASSERT_NE(nullptr, opened);

    struct namecase {
        std::string name;
        bool same;
    };
    const namecase cases[] = {
        {(folder / "a.txt").string(), true},        {(folder / "." / "a.txt").string(), true},
        {(folder / "hardlink.txt").string(), true}, {(folder / "b.txt").string(), false},
        {(folder / "missing.txt").string(), false}, {"", false},
    };
    for (const namecase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.same, samefile(opened, c.name));
    }
#ifndef _WIN32 // where making a symbolic link takes no special privilege
    fs::create_symlink(folder / "a.txt", folder / "symlink.txt");
    EXPECT_TRUE(samefile(opened, (folder / "symlink.txt").string()));
#endif
    std::fclose(opened);
}

TEST(openinput, opensthenulldevice)
{
#ifdef _WIN32
    std::FILE *file = openinput("NUL");
    ASSERT_NE(nullptr, file);
    EXPECT_FALSE(samefile(file, "NUL")); // a device has no file identity here
#else
    std::FILE *file = openinput("/dev/null");
    ASSERT_NE(nullptr, file);
#endif
    EXPECT_EQ(EOF, std::getc(file));
    std::fclose(file);
}

#ifdef _WIN32
#include <windows.h>
#endif
#ifdef _WIN32
TEST(extendedname, prefixesafullname)
{
    struct namecase {
        std::wstring full;
        std::wstring extended;
    };
    const namecase cases[] = {
        {L"C:\\pictures\\logo.bmp", L"\\\\?\\C:\\pictures\\logo.bmp"},
        {L"\\\\server\\share\\logo.bmp", L"\\\\?\\UNC\\server\\share\\logo.bmp"},
        {L"\\\\?\\C:\\pictures\\logo.bmp", L"\\\\?\\C:\\pictures\\logo.bmp"},
        {L"\\\\.\\pipe\\pictures", L"\\\\.\\pipe\\pictures"},
    };
    for (const namecase &c : cases)
        EXPECT_EQ(c.extended, extendedname(c.full));
}

TEST(longname, givesalongnameitsfullprefixedform)
{
    const std::wstring folder(300, L'd');
    wchar_t current[MAX_PATH];
    ASSERT_NE(0u, GetCurrentDirectoryW(MAX_PATH, current));
    const std::wstring here = current;
    EXPECT_EQ(L"\\\\?\\" + here + L"\\" + folder + L"\\a.txt", longname(folder + L"\\a.txt"));
    EXPECT_EQ(L"\\\\?\\C:\\" + folder, longname(L"C:\\" + folder));
    EXPECT_EQ(L"\\\\?\\UNC\\server\\" + folder, longname(L"\\\\server\\" + folder));
    EXPECT_EQ(L"\\\\?\\C:\\" + folder, longname(L"\\\\?\\C:\\" + folder));
    EXPECT_EQ(L"a.txt", longname(L"a.txt")); // short names stay as typed
    EXPECT_EQ(L"NUL", longname(L"NUL"));
}
#endif

} // namespace
