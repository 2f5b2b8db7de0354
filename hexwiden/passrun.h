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

// The pass run over input; the bytes it writes.
inline std::string widen(const std::string &input)
{
    std::FILE *inputfile = scratch(input);
    std::FILE *outputfile = std::tmpfile();
    textreader in(inputfile);
    textwriter out(outputfile);
    convertpass(in, out);
    EXPECT_TRUE(out.flush());
    std::string output = contents(outputfile);
    std::fclose(inputfile);
    std::fclose(outputfile);
    return output;
}

#endif
