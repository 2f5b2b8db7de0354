// Tests of both tools: in-memory bytes handed to the code under test as a scratch stream.
#ifndef TESTSUPPORT_SCRATCH_H
#define TESTSUPPORT_SCRATCH_H

#include <cstdio>
#include <string>

// A temporary file holding text, rewound, ready to read.
inline std::FILE *scratch(const std::string &text)
{
    std::FILE *f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    return f;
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
