// nibdump: the picture's bytes, read a block at a time.
#include "bytesource.h"
#include "fileaccess.h"

#include <algorithm>
#include <cstring>

std::size_t bytesource::take(const unsigned char *&bytes, std::size_t want)
{
    if (next == end && !fill())
        return 0;
    const std::size_t count = std::min(want, end - next);
    bytes = data + next;
    next += count;
    return count;
}

std::size_t bytesource::read(unsigned char *to, std::size_t count)
{
    std::size_t done = 0;
    for (;;) {
        const std::size_t athand = std::min(count - done, end - next);
        std::memcpy(to + done, data + next, athand);
        next += athand;
        done += athand;
        if (done == count)
            return count;
        if (inreadstep(to + done, position()))
            break;
        if (!fill()) // read where it lands fast, then copied
            return done;
    }
    const std::size_t got = std::fread(to + done, 1, count - done, file);
    failed = failed || std::ferror(file) != 0;
    blockstart += end + got; // the block is used up, and got bytes read past it
    next = end = 0;
    return done + got;
}

std::size_t bytesource::peek(const unsigned char *&bytes, std::size_t want)
{
    want = std::min(want, peekmost); // the block has room for no more beside a block read
    while (end - next < want) {      // the bytes at hand to the block's start, more after them
        const std::size_t kept = end - next;
        blockstart = position();
        unsigned char *const fresh = block.at(blockstart + kept, kept);
        std::memmove(fresh - kept, data + next, kept);
        data = fresh - kept;
        next = 0;
        const std::size_t got = std::fread(fresh, 1, blocksize, file);
        failed = failed || std::ferror(file) != 0;
        end = kept + got;
        if (got == 0)
            break;
    }
    bytes = data + next;
    return std::min(want, end - next);
}

bool bytesource::skipread(std::uint64_t count)
{
    while (count > 0) {
        if (next == end && !fill())
            return false;
        const std::size_t dropped =
            static_cast<std::size_t>(std::min<std::uint64_t>(count, end - next));
        next += dropped;
        count -= dropped;
    }
    return true;
}

const unsigned char *bytesource::readinto(readblock &block, std::uint64_t offset, std::size_t count)
{
    unsigned char *const to = block.at(offset);
    const bool whole = readat(file, offset, to, count);
    failed = failed || !whole;
    return whole ? to : nullptr;
}

bool bytesource::fill()
{
    blockstart += end;
    next = 0;
    data = block.at(blockstart);
    end = std::fread(data, 1, blocksize, file);
    failed = failed || std::ferror(file) != 0;
    return end > 0;
}
