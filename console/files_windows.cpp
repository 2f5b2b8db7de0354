// The console layer: the files that the answers and the arguments name, the standard
// streams, and the console, on Windows. Names are turned into UTF-16 from the code page
// they were typed in, or from UTF-8 for arguments, so that a name with letters beyond
// ASCII opens the file it names and no other.
#include "answers.h"
#include "endrun.h"
#include "files.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <cwchar>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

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

// text of codepage in UTF-16; empty if it is not text of that code page.
std::wstring widetext(const std::string &text, UINT codepage)
{
    if (text.empty() || text.size() > INT_MAX)
        return {};
    const int size = static_cast<int>(text.size());
    const int length =
        MultiByteToWideChar(codepage, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codepage, MB_ERR_INVALID_CHARS, text.data(), size, &wide[0], length);
    return wide;
}

bool startswith(const std::wstring &name, const wchar_t *start)
{
    return name.compare(0, std::wcslen(start), start) == 0;
}

} // namespace

std::wstring widename(const std::string &name, nameform form)
{
    if (holdsnul(name))
        return {};
    const std::wstring wide = widetext(name, form == nameform::utf8 ? CP_UTF8 : codepageof(name));
    return wide.empty() ? wide : longname(wide);
}

int errnofor(unsigned long error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    default:
        return EIO;
    }
}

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

bool emptyfile(std::FILE *file)
{
    std::fflush(file);
    return _chsize_s(_fileno(file), 0) == 0;
}

bool nameexists(const std::string &name)
{
    const std::wstring wide = widename(name, nameform::typed);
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

std::FILE *openinput(const std::string &name, nameform form)
{
    const std::wstring wide = widename(name, form);
    if (wide.empty()) {
        errno = ENOENT;
        return nullptr;
    }
    std::FILE *file = memorychecked(_wfopen(wide.c_str(), L"rb"));
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (!file && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        errno = EISDIR; // which Windows refuses to open as denied access
    // A device or a pipe has no file information; only a folder is refused.
    BY_HANDLE_FILE_INFORMATION information;
    if (file && GetFileInformationByHandle(oshandle(file), &information) &&
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        std::fclose(file);
        errno = EISDIR;
        return nullptr;
    }
    return file;
}

std::FILE *createfile(const std::string &name, const char *mode, nameform form)
{
    const std::wstring wide = widename(name, form);
    const std::wstring widemode(mode, mode + std::strlen(mode));
    if (wide.empty()) {
        errno = ENOENT;
        return nullptr;
    }
    return memorychecked(_wfopen(wide.c_str(), widemode.c_str()));
}

// Files are the same if they share the volume and the file index.
bool samefile(std::FILE *opened, const std::string &name, nameform form)
{
    const std::wstring wide = widename(name, form);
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

std::FILE *standardinput()
{
    _setmode(_fileno(stdin), _O_BINARY);
    return stdin;
}

std::FILE *standardoutput(const char *mode)
{
    if (std::strchr(mode, 'b'))
        _setmode(_fileno(stdout), _O_BINARY);
    return stdout;
}

void ignorewritesignals()
{
    // No signal ends a write here: a pipe whose reader has gone fails the write.
}

std::vector<std::string> commandarguments(int, char **)
{
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide && i < count; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string argument(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, &argument[0], size, nullptr, nullptr);
        argument.resize(argument.size() - 1); // the closing NUL
        arguments.push_back(argument);
    }
    LocalFree(wide);
    return arguments;
}

bool printwholeline(std::FILE *stream, const std::string &line)
{
    // A console takes the line in one write, before Ctrl-C's handler ends the run; a
    // file or a pipe gets it flushed whole.
    printline(stream, line);
    return std::fflush(stream) == 0 && std::ferror(stream) == 0;
}

namespace {

// What restoreonsignal writes: the one state that the control handler must find.
const char *volatile restoring = nullptr;

BOOL WINAPI restorethenend(DWORD)
{
    const char *text = restoring;
    DWORD written = 0;
    if (text)
        WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, static_cast<DWORD>(std::strlen(text)),
                  &written, nullptr);
    return FALSE; // the run ends as Ctrl-C ends it
}

} // namespace

void restoreonsignal(const char *text)
{
    restoring = text;
    SetConsoleCtrlHandler(restorethenend, text ? TRUE : FALSE);
}

void allowescapes(std::FILE *stream)
{
    const DWORD processescapes = 0x0004; // ENABLE_VIRTUAL_TERMINAL_PROCESSING
    const HANDLE console = oshandle(stream);
    DWORD mode;
    if (GetConsoleMode(console, &mode))
        SetConsoleMode(console, mode | processescapes);
}

void printline(std::FILE *stream, const std::string &line)
{
    const HANDLE console = oshandle(stream);
    DWORD mode;
    if (GetConsoleMode(console, &mode)) {
        std::fflush(stream);
        const std::wstring wide = widetext(line, CP_UTF8) + L"\r\n";
        DWORD written;
        WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
}
