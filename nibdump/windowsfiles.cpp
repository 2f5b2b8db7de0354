// nibdump: the files that the answers name, and the console, on Windows. Names are
// turned into UTF-16 from the code page they were typed in, so that a name with letters
// beyond ASCII opens the file it names and no other.
#include "nibdump.h"

#include <algorithm>
#include <climits>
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

HANDLE handleof(std::FILE *file)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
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

bool consolewindowofitsown()
{
    DWORD processes[2];
    return waitsbeforeclosing(GetConsoleProcessList(processes, 2), inputisconsole());
}

std::FILE *openbitmap(const std::string &name)
{
    const std::wstring wide = widename(name);
    std::FILE *file = wide.empty() ? nullptr : memorychecked(_wfopen(wide.c_str(), L"rb"));
    // A device or a pipe has no file information; only a folder is refused.
    BY_HANDLE_FILE_INFORMATION information;
    if (file && GetFileInformationByHandle(handleof(file), &information) &&
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

std::FILE *opentext(const std::string &name)
{
    const std::wstring wide = widename(name);
    return wide.empty() ? nullptr : memorychecked(_wfopen(wide.c_str(), L"w"));
}

bool emptytext(std::FILE *file)
{
    std::fflush(file);
    return _chsize_s(_fileno(file), 0) == 0;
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
        GetFileInformationByHandle(handleof(opened), &openedinformation) &&
        GetFileInformationByHandle(named, &namedinformation) &&
        openedinformation.dwVolumeSerialNumber == namedinformation.dwVolumeSerialNumber &&
        openedinformation.nFileIndexHigh == namedinformation.nFileIndexHigh &&
        openedinformation.nFileIndexLow == namedinformation.nFileIndexLow;
    CloseHandle(named);
    return same;
}

// ReadFile at the offset that the OVERLAPPED structure gives; on a handle opened for
// synchronous reading it returns when the bytes are read.
bool readat(std::FILE *file, std::uint64_t offset, unsigned char *to, std::size_t count)
{
    const HANDLE handle = handleof(file);
    while (count > 0) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(count, DWORD{1} << 30));
        DWORD got = 0;
        if (!ReadFile(handle, to, want, &got, &at) || got == 0)
            return false;
        to += got;
        count -= got;
        offset += got;
    }
    return true;
}

std::int64_t knownsize(std::FILE *file)
{
    const HANDLE handle = handleof(file);
    LARGE_INTEGER size;
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size))
        return -1;
    return size.QuadPart;
}
