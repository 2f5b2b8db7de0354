// Tests of the console layer: the files that the answers name, told apart.
#include "console/files.h"
#include "console/outputfile.h"
#include "scratchfolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#endif

namespace {

namespace fs = std::filesystem;

// Runs the file functions on real files, made in a folder that freshfolder gives for the test's
// name, and checks what they open, refuse, compare and empty. The usual order is to make a file
// and close it, then reach it through the functions by various names. The long-name test for POSIX
// goes through create, replace and read in turn, each step needing the one before. The tests of
// Windows name forms compare strings and open nothing.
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
    // Built by count, because a std::string made from the literal "\0" would be empty.
    const std::string nul(1, '\0');

    EXPECT_TRUE(holdsnul(file + nul + "x.txt"));
    EXPECT_FALSE(holdsnul(file));
    // a.txt exists, so a name cut short at the NUL would open it; null shows that the whole name
    // was refused.
    EXPECT_EQ(nullptr, openinput(file + nul + "x.txt"));
    EXPECT_FALSE(nameexists(file + nul + "x.txt"));
    std::FILE *opened = openinput(file);
    ASSERT_NE(nullptr, opened);
    EXPECT_FALSE(samefile(opened, file + nul + "x.txt"));
    std::fclose(opened);
    EXPECT_EQ(nullptr, createfile((folder / "o").string() + nul + "x.txt", "wb"));
    // The refusal must come before anything is created: the name cut at its NUL would have left an
    // empty "o" here.
    EXPECT_FALSE(fs::exists(folder / "o"));
}

TEST(samefile, knowsthefileunderanyname)
{
    const fs::path folder = freshfolder("samefile");
    for (const char *name : {"a.txt", "b.txt"}) {
        std::FILE *made = std::fopen((folder / name).string().c_str(), "wb");
        std::fclose(made);
    }
    // A second name for the same file: samefile compares the identity the system gives, not the
    // path, so both names must match.
    fs::create_hard_link(folder / "a.txt", folder / "hardlink.txt");
    std::FILE *opened = openinput((folder / "a.txt").string());
    ASSERT_NE(nullptr, opened);

    struct namecase {
        std::string name;
        bool same;
    };
    // b.txt is as empty as a.txt, so equal content must not count as the same file. A name that
    // can't be looked up, missing or empty, gives false.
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
    // The lookup follows links, so the status compared is that of a.txt, not of the link.
    fs::create_symlink(folder / "a.txt", folder / "symlink.txt");
    EXPECT_TRUE(samefile(opened, (folder / "symlink.txt").string()));
#endif
    std::fclose(opened);
}

TEST(emptyfile, emptiesafilewhatitholds)
{
    const fs::path folder = freshfolder("emptyfile");
    std::FILE *file = createfile((folder / "a.txt").string(), "w");
    ASSERT_NE(nullptr, file);
    std::fputs("half a picture\n", file); // some of it still in the stream's buffer
    // Puts the first line in the file itself, while the next one waits in the buffer, so emptyfile
    // has to deal with both.
    ASSERT_EQ(0, std::fflush(file));
    std::fputs("and more\n", file);
    EXPECT_TRUE(emptyfile(file));
    EXPECT_EQ(0, std::fclose(file));
    // Measured after fclose, which would write out anything still buffered and so show text that
    // outlived the emptying.
    EXPECT_EQ(0U, fs::file_size(folder / "a.txt"));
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
    // The null device opens as a file does and is at its end from the first read.
    EXPECT_EQ(EOF, std::getc(file));
    std::fclose(file);
}

#ifndef _WIN32
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A name of more than PATH_MAX characters: folders of 200 letters each in folder,
// made a folder at a time.
std::string longname(const fs::path &folder)
{
    std::string name = folder.string();
    int at = open(name.c_str(), O_RDONLY | O_DIRECTORY);
    // Each turn adds 201 characters, the slash included, until the name is well past PATH_MAX. The
    // folders are made relative to an open descriptor, since the system would refuse the whole
    // name.
    while (name.size() <= PATH_MAX + 400) {
        // The letter follows from the length so far: at 30 characters it is 'e' (30 % 26 = 4), at
        // 231 'x' (23).
        const std::string part(200, static_cast<char>('a' + name.size() % 26));
        mkdirat(at, part.c_str(), 0777);
        // Opened through the parent's descriptor, which therefore can't be closed until this is
        // done.
        const int next = openat(at, part.c_str(), O_RDONLY | O_DIRECTORY);
        close(at);
        at = next;
        name += "/" + part;
    }
    close(at);
    return name;
}

TEST(longnames, openafolderatatime)
{
    const std::string folder = longname(freshfolder("longnames"));
    const std::string file = folder + "/heart.h";
    // Without this the test could pass on a name short enough to go to the system whole.
    ASSERT_GT(file.size(), static_cast<std::size_t>(PATH_MAX));

    std::FILE *made = createfile(file, "w", nameform::utf8);
    ASSERT_NE(nullptr, made);
    std::fputs("old", made);
    std::fclose(made);
    EXPECT_TRUE(nameexists(file));
    EXPECT_FALSE(nameexists(folder + "/missing.h"));

    outputfile output;
    // Opens over the file holding "old"; after keep, the same long name must give "new".
    ASSERT_TRUE(output.open(file, "w"));
    std::fputs("new", output.file());
    EXPECT_TRUE(output.keep());

    std::FILE *read = openinput(file, nameform::utf8);
    ASSERT_NE(nullptr, read);
    // Zeroed, so that the three bytes read are followed by a NUL and compare as a string.
    char text[8] = {};
    EXPECT_EQ(3u, std::fread(text, 1, sizeof text, read));
    EXPECT_STREQ("new", text);
    EXPECT_TRUE(samefile(read, file));
    EXPECT_FALSE(samefile(read, folder));
    std::fclose(read);
    // The system opens a folder for reading, so openinput has to find out what it got and refuse
    // it.
    EXPECT_EQ(nullptr, openinput(folder));
}
#endif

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
    // A share's two leading backslashes give way to the UNC prefix; a name already prefixed, or a
    // device's, comes back unchanged.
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
    // 300 letters exceed MAX_PATH (260) on their own, so any full name with this folder in it
    // needs the prefix.
    const std::wstring folder(300, L'd');
    wchar_t current[MAX_PATH];
    ASSERT_NE(0u, GetCurrentDirectoryW(MAX_PATH, current));
    const std::wstring here = current;
    // A relative name is completed from the current folder before it is prefixed, hence the call
    // above.
    EXPECT_EQ(L"\\\\?\\" + here + L"\\" + folder + L"\\a.txt", longname(folder + L"\\a.txt"));
    EXPECT_EQ(L"\\\\?\\C:\\" + folder, longname(L"C:\\" + folder));
    EXPECT_EQ(L"\\\\?\\UNC\\server\\" + folder, longname(L"\\\\server\\" + folder));
    EXPECT_EQ(L"\\\\?\\C:\\" + folder, longname(L"\\\\?\\C:\\" + folder));
    EXPECT_EQ(L"a.txt", longname(L"a.txt")); // short names stay as typed
    EXPECT_EQ(L"NUL", longname(L"NUL"));
}
#endif

} // namespace
