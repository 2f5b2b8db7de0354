// nibdump: the picture's size and reads at an offset, on POSIX systems.
#include "fileaccess.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

// Measures and reads a picture through its file descriptor, beneath the stdio buffer: pread takes
// its own offset and leaves the descriptor's position alone, so reads may come in any order.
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
        // off_t is signed: a larger offset can't be passed on.
        if (offset > static_cast<std::uint64_t>(INT64_MAX))
            return false;
        const std::size_t want = std::min<std::size_t>(count, SSIZE_MAX);
        const ssize_t got = pread(descriptor, to, want, static_cast<off_t>(offset));
        // A signal came before any byte: the same read is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        // 0 is the file's end, a failure while bytes are still owed.
        if (got <= 0)
            return false;
        to += got;
        count -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}
