// nibdump: the files that the answers name, and the console, on POSIX systems.
#include "nibdump.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

// Opens, empties, compares, measures and reads files, going from the stdio stream to its
// descriptor where stdio has no call of its own. Names that holdsnul picks out are refused before
// c_str(), since the system would read them only up to their first NUL. A failed status or read
// comes back as null, false or -1.
std::FILE *openbitmap(const std::string &name)
{
    if (holdsnul(name))
        return nullptr;
    std::FILE *file = memorychecked(std::fopen(name.c_str(), "rb"));
    struct stat status;
    // fopen can succeed on a directory when it only reads, and the failure would then show at the
    // first read.
    if (file && (fstat(fileno(file), &status) != 0 || S_ISDIR(status.st_mode))) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

std::FILE *opentext(const std::string &name)
{
    return holdsnul(name) ? nullptr : memorychecked(std::fopen(name.c_str(), "w"));
}

bool emptytext(std::FILE *file)
{
    // Bytes still buffered would otherwise reach the file after the cut.
    std::fflush(file);
    return ftruncate(fileno(file), 0) == 0;
}

bool samefile(std::FILE *opened, const std::string &name)
{
    struct stat openedstatus;
    struct stat namedstatus;
    if (holdsnul(name) || fstat(fileno(opened), &openedstatus) != 0 ||
        stat(name.c_str(), &namedstatus) != 0)
        return false;
    return openedstatus.st_dev == namedstatus.st_dev && openedstatus.st_ino == namedstatus.st_ino;
}

std::int64_t knownsize(std::FILE *file)
{
    struct stat status;
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode))
        return -1;
    return status.st_size;
}

bool readat(std::FILE *file, std::uint64_t offset, unsigned char *to, std::size_t count)
{
    const int descriptor = fileno(file);
    while (count > 0) {
        // A larger offset would turn negative in a signed 64-bit off_t.
        if (offset > static_cast<std::uint64_t>(INT64_MAX))
            return false;
        const std::size_t want = std::min<std::size_t>(count, SSIZE_MAX);
        const ssize_t got = pread(descriptor, to, want, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        // 0 is the file's end: 4 bytes asked at offset 8 of a 10-byte file store 2, then fail.
        if (got <= 0)
            return false;
        to += got;
        count -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

bool nameexists(const std::string &name)
{
    struct stat status;
    return !holdsnul(name) && stat(name.c_str(), &status) == 0;
}

bool consolewindowofitsown()
{
    return false; // a terminal stays open when a program ends
}
