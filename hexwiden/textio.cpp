// hexwiden: the text layer that gives array files their Windows text conventions.
#include "hexwiden.h"

#include <cstring>

// The rest of getslow's cases: a refill, a CR, a Ctrl-Z or the end of input.
int textreader::getslow()
{
    int c = getbyte();
    if (c == ctrlz) {
        ended = true; // nothing after a Ctrl-Z is read
        next = end;
        return endofinput;
    }
    if (c != '\r')
        return c;
    if (next == end && !fill())
        return '\r';
    if (*next != '\n')
        return '\r';
    ++next;
    return '\n';
}

// The next byte as stored, or endofinput.
int textreader::getbyte()
{
    if (next == end && !fill())
        return endofinput;
    return *next++;
}

// One block from the file; false when nothing more comes.
bool textreader::fill()
{
    if (ended)
        return false;
    std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
    next = buffer;
    end = buffer + got;
    if (got < sizeof buffer) { // a short block is the end of the file or an error
        ended = true;
        failed = std::ferror(file) != 0;
    }
    return got > 0;
}

void textwriter::putraw(const char *text, std::size_t length)
{
    if (static_cast<std::size_t>(end - next) < length) {
        drain();
        if (length > sizeof buffer) {
            if (!failed && std::fwrite(text, 1, length, file) != length)
                failed = true;
            return;
        }
    }
    std::memcpy(next, text, length);
    next += length;
}

bool textwriter::flush()
{
    drain();
    if (!failed && std::fflush(file) != 0)
        failed = true;
    return !failed;
}

// The gathered bytes to the file; after a failed write nothing more is written.
void textwriter::drain()
{
    std::size_t length = static_cast<std::size_t>(next - buffer);
    if (!failed && length > 0 && std::fwrite(buffer, 1, length, file) != length)
        failed = true;
    next = buffer;
}
