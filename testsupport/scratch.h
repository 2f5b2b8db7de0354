// Tests of both tools: in-memory bytes handed to the code under test as a scratch stream.
#ifndef TESTSUPPORT_SCRATCH_H
#define TESTSUPPORT_SCRATCH_H

#include <cstdio>
#include <string>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

// A temporary file holding text, rewound, ready to read.
inline std::FILE *scratch(const std::string &text)
{
    std::FILE *f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    return f;
}

// The reading end of a pipe that holds text, at most 60 KiB, and then ends: a stream
// that can't tell its size. Null if no pipe can be made.
inline std::FILE *scratchpipe(const std::string &text)
{
    int ends[2];
#ifdef _WIN32
    if (_pipe(ends, 65536, _O_BINARY) != 0)
        return nullptr;
    const int written = _write(ends[1], text.data(), static_cast<unsigned int>(text.size()));
    _close(ends[1]);
#else
    if (pipe(ends) != 0)
        return nullptr;
    const auto written = write(ends[1], text.data(), text.size());
    close(ends[1]);
#endif
    if (written < 0 || static_cast<std::size_t>(written) != text.size())
        return nullptr;
    return fdopen(ends[0], "rb");
}

// Everything in f from its start.
inline std::string contents(std::FILE *f)
{
    std::rewind(f);
    std::string text;
    char block[4096];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, f)) > 0;)
        text.append(block, got);
    return text;
}

#endif
