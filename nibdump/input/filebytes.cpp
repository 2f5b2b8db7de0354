// nibdump: where a decoder takes a file's bytes from.
#include "filebytes.h"

#include <algorithm>
#include <cstring>

// Hands a decoder its bytes in order from a stream, from blocks read by position or from memory.
// In each, read wants the whole count where readsome takes what is left, and both set endreached
// when the bytes fall short. keptbytes builds read on readsome; the other two build readsome on
// read, asking for no more than is left.
bool keptbytes::read(unsigned char *to, std::size_t count)
{
    return readsome(to, count) == count;
}

std::size_t keptbytes::readsome(unsigned char *to, std::size_t count)
{
    const std::size_t got = source.read(to, count);
    // A short read's bytes are kept too, so that memory holds all that was handed on.
    if (kept)
        kept->insert(kept->end(), to, to + got);
    endreached = endreached || got < count;
    return got;
}

std::size_t positionedbytes::readsome(unsigned char *to, std::size_t count)
{
    // With blockstart 65536, next 100 and size 65700, at is 65636 and 64 bytes are left: asked for
    // 100, it gives 64 and notes the end.
    const std::uint64_t at = blockstart + next;
    const std::uint64_t left = size > at ? size - at : 0;
    const auto some = static_cast<std::size_t>(std::min<std::uint64_t>(count, left));
    if (!read(to, some))
        return 0;
    endreached = endreached || some < count;
    return some;
}

std::size_t memorybytes::readsome(unsigned char *to, std::size_t count)
{
    const std::size_t some = std::min(count, held.size() - next);
    read(to, some);
    endreached = endreached || some < count;
    return some;
}

bool positionedbytes::read(unsigned char *to, std::size_t count)
{
    while (count > 0) {
        if (next == end) {
            // Moves on by end, not blocksize: end is 0 before the first read, so the first block
            // starts at 0.
            blockstart += end;
            const std::uint64_t left = size > blockstart ? size - blockstart : 0;
            end = static_cast<std::size_t>(std::min<std::uint64_t>(blocksize, left));
            next = 0;
            bytes = end == 0 ? nullptr : source.readinto(block, blockstart, end);
            if (!bytes) { // nothing at hand: the file ends here
                end = 0;
                endreached = true;
                return false;
            }
        }
        const std::size_t taken = std::min(count, end - next);
        std::memcpy(to, bytes + next, taken);
        next += taken;
        to += taken;
        count -= taken;
    }
    return true;
}

bool memorybytes::read(unsigned char *to, std::size_t count)
{
    // Subtracting keeps a huge count from overflowing next + count. A read that falls short copies
    // nothing and leaves next in place.
    if (held.size() - next < count) {
        endreached = true;
        return false;
    }
    std::memcpy(to, held.data() + next, count);
    next += count;
    return true;
}
