// nibdump tests: each colour format's entries of a colour, and the colour read back.
#include "colourformats.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct formatcase {
    const char *name;
    colour shade;
    std::vector<std::uint32_t> entries; // worked out by hand
    colour back;                        // what a program reading them sees
};

const formatcase formatcases[] = {
    {"rgb888", {0x12, 0xab, 0xff}, {0x12, 0xab, 0xff}, {0x12, 0xab, 0xff}},
    {"bgra8888", {0x12, 0xab, 0xff}, {0xff, 0xab, 0x12, 0xff}, {0x12, 0xab, 0xff}},
    // 00010 101010 11111, each channel widened again to 8 bits
    {"rgb565", {0x12, 0xab, 0xff}, {0x155f}, {0x10, 0xaa, 0xff}},
    // 11111 10101 00010
    {"bgr555", {0x12, 0xab, 0xff}, {0x7ea2}, {0x10, 0xad, 0xff}},
    {"rgb565", {0xff, 0x00, 0x00}, {0xf800}, {0xff, 0x00, 0x00}},
    {"bgr555", {0xff, 0x00, 0x00}, {0x001f}, {0xff, 0x00, 0x00}},
};

TEST(colourformats, writeandreadbackeachcolour)
{
    for (const formatcase &c : formatcases) {
        SCOPED_TRACE(c.name);
        const colourformat *format = colourformatnamed(c.name);
        ASSERT_NE(nullptr, format);
        EXPECT_EQ(format, &colourformatof(format->format));
        std::uint32_t made[4] = {};
        format->encode(c.shade, made);
        EXPECT_EQ(c.entries, std::vector<std::uint32_t>(made, made + format->entries));
        const colour back = format->decode(made);
        EXPECT_EQ(c.back.red, back.red);
        EXPECT_EQ(c.back.green, back.green);
        EXPECT_EQ(c.back.blue, back.blue);
    }
    EXPECT_EQ(nullptr, colourformatnamed("rgb"));
    EXPECT_EQ("rgb888, bgra8888, rgb565 or bgr555", colourformatnames());
}

} // namespace
