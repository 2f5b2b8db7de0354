// hexwiden: the text layer that gives array files their Windows text conventions.
#include "textio.h"

#include <algorithm>
#include <cstring>

// get's other cases: a CR, which may start a CR LF pair, and an empty buffer.
int textreader::getslow()
{
    if (next == end && !fill())
        return endofinput;
    const int c = *next++;
    if (c != '\r')
        return c;
    if (next == end && !fill())
        return '\r';
    if (*next != '\n')
        return '\r';
    ++next;
    return '\n';
}

// peek's other cases, as getslow's; a CR that ends the buffer stays in it while the
// next block shows whether an LF follows.
int textreader::peekslow()
{
    if (next == end && !fill())
        return endofinput;
    if (*next != '\r')
        return *next;
    if (next + 1 == end && !fill())
        return '\r';
    return next[1] == '\n' ? '\n' : '\r';
}

// What the read bytes before next tell, kept before they leave the buffer.
void textreader::forgetread()
{
    linestart = atlinestart();
    if (counting) // the bytes that line has counted are not counted again
        linesbefore +=
            countedlines + static_cast<std::uintmax_t>(std::count(start + countedto, next, '\n'));
    countedto = 0;
    countedlines = 0;
}

// The unread bytes moved to the buffer's start, or just past it so that the block read
// after them lands at its readplace, and one block from the file read after them, cut
// short at a Ctrl-Z; false when nothing more comes.
bool textreader::fill()
{
    if (ended)
        return false;
    forgetread();
    const auto kept = static_cast<std::size_t>(end - next);
    unsigned char *const fresh = readplace(buffer.get() + kept, position);
    std::memmove(fresh - kept, next, kept);
    const std::size_t got = std::fread(fresh, 1, blocksize - kept, file);
    position += got;
    start = next = fresh - kept;
    end = fresh + got;
    if (got < blocksize - kept) { // a short block is the end of the file or an error
        ended = true;
        failed = std::ferror(file) != 0;
    }
    if (void *stop = std::memchr(fresh, ctrlz, got)) {
        end = static_cast<unsigned char *>(stop); // nothing after a Ctrl-Z is read
        ended = true;
    }
    return got > 0 && fresh < end;
}

const unsigned char *textreader::ahead(std::size_t want, std::size_t &count)
{
    if (want > blocksize) { // a buffer large enough, the unread bytes at its start
        const auto kept = static_cast<std::size_t>(end - next);
        std::unique_ptr<unsigned char[]> larger(new unsigned char[want + readstep - 1]);
        forgetread();
        std::memcpy(larger.get(), next, kept);
        buffer = std::move(larger);
        blocksize = want;
        start = next = buffer.get();
        end = next + kept;
    }
    while (static_cast<std::size_t>(end - next) < want && fill()) {
    }
    count = static_cast<std::size_t>(end - next);
    return next;
}

std::uintmax_t textreader::line() const
{
    const unsigned char *const first = start;
    const unsigned char *const last = next > first ? next - 1 : next;
    const auto upto = static_cast<std::size_t>(last - first);
    if (upto < countedto) { // an earlier character than the last asked for
        countedto = 0;
        countedlines = 0;
    }
    countedlines += static_cast<std::uintmax_t>(std::count(first + countedto, last, '\n'));
    countedto = upto;
    return linesbefore + countedlines + 1;
}
