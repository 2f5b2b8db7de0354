// nibdump tests: frames drawn under their headings, and an animation played in place:
// the lines it prints and the times it waits, written out by hand.
#include "showing.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(playframes, drawseachframeoverthelastafteritsdelay)
{
    const std::vector<std::vector<std::string>> frames = {{"walk: frame 1 of 3", "AA", "AA"},
                                                          {"walk: frame 2 of 3", "BB", "BB"},
                                                          {"walk: frame 3 of 3", "CC", "CC"}};
    std::vector<std::string> printed;
    std::vector<unsigned int> waited;
    const auto wait = [&](unsigned int milliseconds) {
        waited.push_back(milliseconds);
        return true;
    };
    const auto print = [&](const std::string &line) {
        printed.push_back(line);
        return true;
    };
    // The second frame's delay of 0 is taken as none stated; the last frame's isn't waited.
    ASSERT_TRUE(playframes(frames, {250, 0, 40}, wait, print));
    EXPECT_EQ((std::vector<std::string>{"\x1b[?25lwalk: frame 1 of 3", "AA", "AA",
                                        "\x1b[3A\rwalk: frame 2 of 3", "BB", "BB",
                                        "\x1b[3A\rwalk: frame 3 of 3", "CC", "CC\x1b[?25h"}),
              printed);
    EXPECT_EQ((std::vector<unsigned int>{250, 100}), waited);
    // A sheet's frames have no delays: 100 ms each.
    printed.clear();
    waited.clear();
    ASSERT_TRUE(playframes(frames, {}, wait, print));
    EXPECT_EQ((std::vector<unsigned int>{100, 100}), waited);
    // A write that fails ends the playing.
    printed.clear();
    EXPECT_FALSE(playframes(frames, {}, wait, [&](const std::string &line) {
        printed.push_back(line);
        return printed.size() < 4;
    }));
    EXPECT_EQ(4u, printed.size());
}
