// nibdump: the text file's output layer, gathering text in one large block.
#include "nibdump.h"

#include <algorithm>
#include <cstring>

// Gathers text in a block and hands it to the file when the block fills or is flushed; a failed
// write is remembered, and flush reports it.
void outstream::write(const char *text, std::size_t length)
{
    while (length > 0) {
        if (next == end)
            drain();
        const std::size_t count = std::min(length, static_cast<std::size_t>(end - next));
        std::memcpy(next, text, count);
        next += count;
        text += count;
        length -= count;
    }
}

bool outstream::flush()
{
    drain();
    if (!failed && std::fflush(file) != 0)
        failed = true;
    return !failed;
}

void outstream::drain()
{
    const std::size_t length = static_cast<std::size_t>(next - buffer.get());
    // Once a write has failed the text is dropped, but next still returns to the start, so write's
    // loop finds room again.
    if (!failed && length > 0 && std::fwrite(buffer.get(), 1, length, file) != length)
        failed = true;
    next = buffer.get();
}
