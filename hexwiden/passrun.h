// hexwiden tests: the whole pass run over text in memory.
#ifndef HEXWIDEN_PASSRUN_H
#define HEXWIDEN_PASSRUN_H

#include "hexwiden.h"
#include "scratch.h"

#include <gtest/gtest.h>
#include <string>

// One whole-pass case: the input text and the bytes written for it.
struct passcase {
    const char *name;
    std::string input;
    std::string output;
};

// The pass run over input, reading and writing blocks of the given sizes; the bytes
// it writes.
inline std::string widen(const std::string &input, std::size_t readblock, std::size_t writeblock)
{
    std::FILE *inputfile = scratch(input);
    std::FILE *outputfile = std::tmpfile();
    textreader in(inputfile, readblock);
    textwriter out(outputfile, writeblock);
    convertpass(in, out);
    EXPECT_TRUE(out.flush());
    std::string output = contents(outputfile);
    std::fclose(inputfile);
    std::fclose(outputfile);
    return output;
}

// The pass run over input with the programs' blocks; the bytes it writes. The pass
// must write the same bytes with small blocks, whose ends fall inside numbers,
// comments and CR LF pairs.
inline std::string widen(const std::string &input)
{
    std::string output = widen(input, defaultblocksize, defaultblocksize);
    for (const std::size_t readblock : {2, 3, 7, 16, 17, 33})
        EXPECT_EQ(output, widen(input, readblock, textwriter::minimumblock))
            << "read in blocks of " << readblock << " bytes";
    return output;
}

#endif
