// hexwiden: the files that the answers name, on Windows. Names are turned into
// UTF-16 from the code page they were typed in, so that a name with letters beyond
// ASCII opens the file it names and no other.
#include "hexwiden.h"

#include <climits>
#include <io.h>
#include <windows.h>

namespace {

// The code page of the answers: the console's input code page, or the ANSI code page
// when standard input is a file or a pipe.
UINT answercodepage()
{
    DWORD mode;
    return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) ? GetConsoleCP() : CP_ACP;
}

// name in UTF-16; empty if it is empty or not text of the answers' code page.
std::wstring widename(const std::string &name)
{
    if (name.empty() || name.size() > INT_MAX)
        return {};
    const UINT codepage = answercodepage();
    const int size = static_cast<int>(name.size());
    const int length =
        MultiByteToWideChar(codepage, MB_ERR_INVALID_CHARS, name.data(), size, nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codepage, MB_ERR_INVALID_CHARS, name.data(), size, &wide[0], length);
    return wide;
}

HANDLE handleof(std::FILE *file)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
}

} // namespace

std::FILE *openinput(const std::string &name)
{
    const std::wstring wide = widename(name);
    std::FILE *file = wide.empty() ? nullptr : _wfopen(wide.c_str(), L"rb");
    BY_HANDLE_FILE_INFORMATION information;
    if (file && (!GetFileInformationByHandle(handleof(file), &information) ||
                 (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

std::FILE *openoutput(const std::string &name)
{
    const std::wstring wide = widename(name);
    return wide.empty() ? nullptr : _wfopen(wide.c_str(), L"wb");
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
