// hexwiden tests: the fast paths of the number scan read every form as the plain scan
// does, wherever in a window or a block it stands.
#include "arrayfilerun.h"
#include "fastscan.h"
#include "numbers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The entries of numbers, four numbers to a line, from the table of nibble expansions.
std::string entrylines(const std::vector<int> &values)
{
    const char *want[16] = {"00", "03", "0c", "0f", "30", "33", "3c", "3f",
                            "c0", "c3", "cc", "cf", "f0", "f3", "fc", "ff"};
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += std::string("0x") + want[values[i] >> 4] + ", 0x" + want[values[i] & 15] + ", ";
        if (i % 4 == 3)
            text += "\r\n";
    }
    return text;
}

struct formcase {
    std::string text;
    std::vector<int> values; // the numbers that it stands for
};

// Forms that the fast paths leave to the plain scan, and common ones beside them.
const formcase formcases[] = {
    {"-1", {0xff}},
    {"+1b", {0x1b}},
    {"0x", {}},
    {"0x 1", {1}},
    {"00x1", {0, 1}},
    {"0x0x1", {0, 1}},
    {"1,,2", {1, 2}},
    {"1 ,2", {1, 2}},
    {"1;2", {1, 2}},
    {"123", {0x23}},
    {"0x123", {0x23}},
    {"1x2", {1, 2}},
    {"1xx2", {1, 2}},
    {"X1", {1}},
    {"\t\v\f1", {1}},
    {"0X1B", {0x1b}},
    {"1/*c*/", {1}},
    {"1//c\n", {1}},
    {"a b", {0xa, 0xb}},
    {"0", {0}},
    {"0x0", {0}},
    {"f\r\n,", {0xf}},
    {"1\r2", {1, 2}},
    {std::string("1\0"
                 "2",
                 3),
     {1, 2}},
};

TEST(fastscan, readseveryformwhereverthevectorscanmeetsit)
{
    // Each form at every position of a window, among numbers of the common form.
    const std::string common = "0x1b, ";
    for (const formcase &c : formcases) {
        for (std::size_t blanks = 0; blanks < 64; ++blanks) {
            SCOPED_TRACE("'" + c.text + "' after " + std::to_string(blanks) + " blanks");
            std::string input = "{";
            std::vector<int> values;
            for (int i = 0; i < 12; ++i) {
                input += common;
                values.push_back(0x1b);
            }
            input += std::string(blanks, ' ') + c.text + ", ";
            values.insert(values.end(), c.values.begin(), c.values.end());
            for (int i = 0; i < 12; ++i) {
                input += common;
                values.push_back(0x1b);
            }
            input += "}";
            const std::string output = "{\r\n" + entrylines(values) + "\r\n}\r\n\r\n";
            for (const numberscan scan :
                 {numberscan::vector, numberscan::vectorsse2, numberscan::quick, numberscan::plain})
                EXPECT_EQ(output, widen(input, defaultblocksize, defaultblocksize, scan))
                    << scannames[static_cast<int>(scan)];
        }
    }
}

} // namespace
