// The console layer: output gathered in one large block and written whole.
#include "blockwriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

void blockwriter::write(const void *bytes, std::size_t length)
{
    const auto *from = static_cast<const unsigned char *>(bytes);
    while (length > 0) {
        if (next == end)
            drain();
        const std::size_t count = std::min(length, static_cast<std::size_t>(end - next));
        std::memcpy(next, from, count);
        next += count;
        from += count;
        length -= count;
    }
}

bool blockwriter::flush()
{
    drain();
    if (!failed && file && std::fflush(file) != 0) {
        failed = true;
        failure = errno;
    }
    return !failed;
}

// The gathered bytes to the file and the watcher; after a failed write nothing more is
// written.
void blockwriter::drain()
{
    const std::size_t length = static_cast<std::size_t>(next - buffer.get());
    if (!failed && watcher && length > 0)
        watcher->take(buffer.get(), length);
    if (!failed && file && length > 0 && std::fwrite(buffer.get(), 1, length, file) != length) {
        failed = true;
        failure = errno;
    }
    next = buffer.get();
}
