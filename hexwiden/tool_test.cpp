// hexwiden tests: its description for the dialogue and the command line.
#include "helpcheck.h"
#include "tool.h"

#include <gtest/gtest.h>

namespace {

TEST(hexwidentool, helpdescribeseveryoption)
{
    expecthelpdescribes(hexwidentool);
}

} // namespace
