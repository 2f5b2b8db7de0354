// nibdump: where a PNG decoder takes a file's bytes from.
#include "pngbytes.h"

#include <algorithm>
#include <cstring>

const unsigned char pngsignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool sequentialbytes::read(unsigned char *to, std::size_t count)
{
    std::size_t done = 0;
    if (signaturegiven < sizeof pngsignature) {
        done = std::min(count, sizeof pngsignature - signaturegiven);
        std::memcpy(to, pngsignature + signaturegiven, done);
        signaturegiven += done;
    }
    const std::size_t got = source.read(to + done, count - done);
    endreached = endreached || done + got < count;
    return !endreached;
}

bool positionedbytes::read(unsigned char *to, std::size_t count)
{
    while (count > 0) {
        if (next == end) {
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
    if (held.size() - next < count) {
        endreached = true;
        return false;
    }
    std::memcpy(to, held.data() + next, count);
    next += count;
    return true;
}
