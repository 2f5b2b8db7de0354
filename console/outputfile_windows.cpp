// The console layer: the output that a command line names, replaced whole or not at
// all, on Windows.
#include "endrun.h"
#include "files.h"
#include "outputfile.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <windows.h>

struct outputfile::replacement {
    std::wstring target;
    std::wstring temporary;
};

namespace {

// The temporary file being written, for a run that ends where it stands. Set by
// outputfile::open, cleared when the file is kept or discarded. The file is open with
// FILE_SHARE_DELETE, so that it can be removed while open: it goes when the run ends.
volatile std::sig_atomic_t pending = 0;
wchar_t pendingname[32768 + 64];

// Ends a run by the signal that interrupts it (Ctrl-C, Ctrl-Break, a termination), its
// temporary file removed.
void interrupted(int signal)
{
    removetemporary();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void setpending(const std::wstring &name)
{
    pending = 0;
    if (name.size() >= sizeof pendingname / sizeof pendingname[0])
        return;
    name.copy(pendingname, name.size());
    pendingname[name.size()] = L'\0';
    for (const int signal : {SIGINT, SIGBREAK, SIGTERM})
        std::signal(signal, interrupted);
    pending = 1;
}

void clearpending()
{
    pending = 0;
}

// Null, errno set from the last Windows error; a want of memory ends the run.
std::FILE *failed()
{
    errno = errnofor(GetLastError());
    return memorychecked(nullptr);
}

} // namespace

void outputfile::release::operator()(replacement *replaced) const
{
    delete replaced;
}

std::FILE *outputfile::openbeside(const std::string &name, const char *mode,
                                  replacementholder &replacing, bool &folder)
{
    replacementholder replaced(new replacement());
    replaced->target = widename(name, nameform::utf8);
    if (replaced->target.empty()) {
        errno = ENOENT;
        return nullptr;
    }
    // What the name is now: nothing yet, a file, a folder, or a device or a pipe.
    const HANDLE existing = CreateFileW(
        replaced->target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (existing != INVALID_HANDLE_VALUE) {
        BY_HANDLE_FILE_INFORMATION information;
        const bool disk = GetFileType(existing) == FILE_TYPE_DISK;
        const bool folder = disk && GetFileInformationByHandle(existing, &information) &&
                            (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        CloseHandle(existing);
        if (folder) {
            errno = EISDIR;
            return nullptr;
        }
        if (!disk)
            return createfile(name, mode, nameform::utf8);
    }
    HANDLE temporary = INVALID_HANDLE_VALUE;
    for (int attempt = 0; temporary == INVALID_HANDLE_VALUE && attempt < 100; ++attempt) {
        replaced->temporary = replaced->target + L"." + std::to_wstring(GetCurrentProcessId()) +
                              (attempt > 0 ? L"-" + std::to_wstring(attempt) : L"") + L".partial";
        temporary = CreateFileW(replaced->temporary.c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
        if (temporary == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
            folder = GetLastError() == ERROR_ACCESS_DENIED || GetLastError() == ERROR_WRITE_PROTECT;
            return failed();
        }
    }
    if (temporary == INVALID_HANDLE_VALUE)
        return failed();
    setpending(replaced->temporary);
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(temporary),
                                           std::strchr(mode, 'b') ? _O_BINARY : _O_TEXT);
    std::FILE *opened = descriptor == -1 ? nullptr : _fdopen(descriptor, mode);
    if (!opened) {
        const int error = errno;
        if (descriptor == -1)
            CloseHandle(temporary);
        else
            _close(descriptor);
        remove(*replaced);
        errno = error;
        return memorychecked(nullptr);
    }
    replacing = std::move(replaced);
    return opened;
}

bool outputfile::putinplace(const replacement &replaced)
{
    if (!MoveFileExW(replaced.temporary.c_str(), replaced.target.c_str(),
                     MOVEFILE_REPLACE_EXISTING)) {
        errno = errnofor(GetLastError());
        return false;
    }
    clearpending();
    return true;
}

void outputfile::remove(const replacement &replaced)
{
    DeleteFileW(replaced.temporary.c_str());
    clearpending();
}

void removetemporary()
{
    if (pending)
        DeleteFileW(pendingname);
}
