// The console layer: the files that the answers name, and the console, on Windows. Names are
// turned into UTF-16 from the code page they were typed in, so that a name with letters
// beyond ASCII opens the file it names and no other.
#include "answers.h"
#include "endrun.h"
#include "files.h"

#include <climits>
#include <cstring>
#include <cwchar>
#include <io.h>
#include <windows.h>

namespace {

bool inputisconsole()
{
    DWORD mode;
    return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

// The code page of an answer: the console's input code page; or, when standard input
// is a file or a pipe, UTF-8 for a name that reads as UTF-8, else the ANSI code page.
UINT codepageof(const std::string &name)
{
    if (inputisconsole())
        return GetConsoleCP();
    return readsasutf8(name) ? CP_UTF8 : CP_ACP;
}

// name in UTF-16, in the form that opens it however long it is; empty if it is empty,
// holds a NUL byte or is not text of its code page.
std::wstring widename(const std::string &name)
{
    if (name.empty() || name.size() > INT_MAX || holdsnul(name))
        return {};
    const UINT codepage = codepageof(name);
    const int size = static_cast<int>(name.size());
    const int length =
        MultiByteToWideChar(codepage, MB_ERR_INVALID_CHARS, name.data(), size, nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codepage, MB_ERR_INVALID_CHARS, name.data(), size, &wide[0], length);
    return longname(wide);
}

bool startswith(const std::wstring &name, const wchar_t *start)
{
    return name.compare(0, std::wcslen(start), start) == 0;
}

} // namespace

std::wstring extendedname(const std::wstring &fullname)
{
    if (startswith(fullname, L"\\\\?\\") || startswith(fullname, L"\\\\.\\"))
        return fullname; // prefixed already, or a device
    if (startswith(fullname, L"\\\\"))
        return L"\\\\?\\UNC\\" + fullname.substr(2);
    return L"\\\\?\\" + fullname;
}

std::wstring longname(const std::wstring &name)
{
    if (startswith(name, L"\\\\?\\"))
        return name;
    const DWORD size = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return name;
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(name.c_str(), size, &full[0], nullptr);
    if (length == 0 || length >= size)
        return name;
    full.resize(length);
    return full.size() < MAX_PATH ? name : extendedname(full);
}

bool nameexists(const std::string &name)
{
    const std::wstring wide = widename(name);
    return !wide.empty() && GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A console started for the program alone (from Explorer, say) holds one process; one
// started from cmd or PowerShell holds the shell too.
bool consolewindowofitsown()
{
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2) == 1 && inputisconsole();
}

void *oshandle(std::FILE *file)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
}

std::FILE *openinput(const std::string &name)
{
    const std::wstring wide = widename(name);
    std::FILE *file = wide.empty() ? nullptr : memorychecked(_wfopen(wide.c_str(), L"rb"));
    // A device or a pipe has no file information; only a folder is refused.
    BY_HANDLE_FILE_INFORMATION information;
    if (file && GetFileInformationByHandle(oshandle(file), &information) &&
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

std::FILE *createfile(const std::string &name, const char *mode)
{
    const std::wstring wide = widename(name);
    const std::wstring widemode(mode, mode + std::strlen(mode));
    return wide.empty() ? nullptr : memorychecked(_wfopen(wide.c_str(), widemode.c_str()));
}

// Files are the same if they share the volume and the file index.
bool samefile(std::FILE *opened, const std::string &name)
{
    const std::wstring wide = widename(name);
    if (wide.empty())
        return false;
    const HANDLE named =
        CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (named == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION openedinformation;
    BY_HANDLE_FILE_INFORMATION namedinformation;
    const bool same =
        GetFileInformationByHandle(oshandle(opened), &openedinformation) &&
        GetFileInformationByHandle(named, &namedinformation) &&
        openedinformation.dwVolumeSerialNumber == namedinformation.dwVolumeSerialNumber &&
        openedinformation.nFileIndexHigh == namedinformation.nFileIndexHigh &&
        openedinformation.nFileIndexLow == namedinformation.nFileIndexLow;
    CloseHandle(named);
    return same;
}
