// hexwiden tests: an array file read whole from text in memory.
#ifndef HEXWIDEN_ARRAYFILERUN_H
#define HEXWIDEN_ARRAYFILERUN_H

#include "arrayfile.h"
#include "numbers.h"
#include "scratch.h"
#include "textio.h"

#include <gtest/gtest.h>
#include <string>

// One whole-pass case: the input text and the bytes written for it.
struct passcase {
    const char *name;
    std::string input;
    std::string output;
};

// The pass run over input, reading and writing blocks of the given sizes, its numbers
// read by the scan given; the bytes it writes.
inline std::string widen(const std::string &input, std::size_t readblock, std::size_t writeblock,
                         numberscan scan)
{
    std::FILE *inputfile = scratch(input);
    std::FILE *outputfile = std::tmpfile();
    textreader in(inputfile, readblock);
    textwriter out(outputfile, writeblock);
    convertarrayfile(in, out, scan);
    EXPECT_TRUE(out.flush());
    std::string output = contents(outputfile);
    std::fclose(inputfile);
    std::fclose(outputfile);
    return output;
}

// The names of the scans, for the messages of tests.
const char *const scannames[] = {"the plain scan", "the quick scan", "the vector scan",
                                 "the vector scan on SSE2 alone"};

// The pass run over input with the programs' blocks and scan; the bytes it writes.
// The quick and the plain scans must write the same, and so must every scan with small
// blocks, whose ends fall inside numbers, comments and CR LF pairs: the quick and the
// plain scans with blocks of a few bytes, the vector scan with blocks a little longer
// than its 64-byte windows.
inline std::string widen(const std::string &input)
{
    std::string output = widen(input, defaultblocksize, defaultblocksize, numberscan::vector);
    for (const numberscan scan : {numberscan::vectorsse2, numberscan::quick, numberscan::plain}) {
        EXPECT_EQ(output, widen(input, defaultblocksize, defaultblocksize, scan))
            << scannames[static_cast<int>(scan)];
        for (const std::size_t readblock : {2, 3, 7, 16, 17, 33})
            EXPECT_EQ(output, widen(input, readblock, textwriter::minimumblock, scan))
                << scannames[static_cast<int>(scan)] << ", read in blocks of " << readblock
                << " bytes";
    }
    for (const numberscan scan : {numberscan::vector, numberscan::vectorsse2})
        for (const std::size_t readblock : {66, 67, 71, 100, 129})
            EXPECT_EQ(output, widen(input, readblock, 600, scan))
                << scannames[static_cast<int>(scan)] << ", read in blocks of " << readblock
                << " bytes";
    return output;
}

#endif
