// nibdump tests: each colour format's entries of a colour, and the colour read back.
#include "colourformats.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Checks the colour formats against a table of known results: one test encodes each row's colour,
// compares the entries, then decodes them and compares the colour that comes back. The other
// covers the formats that palettes don't take, and an alpha other than 255.
struct formatcase {
    const char *name;
    colour shade;
    std::vector<std::uint32_t> entries; // worked out by hand
    colour back;                        // what a program reading them sees
};

// back differs from shade where a format drops bits: green 0xab (171) in rgb565 is kept as 42 of
// 63, which widens to 170, 0xaa.
const formatcase formatcases[] = {
    {"rgb888", {0x12, 0xab, 0xff}, {0x12, 0xab, 0xff}, {0x12, 0xab, 0xff}},
    {"bgra8888", {0x12, 0xab, 0xff}, {0xff, 0xab, 0x12, 0xff}, {0x12, 0xab, 0xff}},
    // 00010 101010 11111, each channel widened again to 8 bits
    {"rgb565", {0x12, 0xab, 0xff}, {0x155f}, {0x10, 0xaa, 0xff}},
    // 11111 10101 00010
    {"bgr555", {0x12, 0xab, 0xff}, {0x7ea2}, {0x10, 0xad, 0xff}},
    {"rgb565", {0xff, 0x00, 0x00}, {0xf800}, {0xff, 0x00, 0x00}},
    {"bgr555", {0xff, 0x00, 0x00}, {0x001f}, {0xff, 0x00, 0x00}},
    // 000 101 11: red, green and blue cut to 3, 3 and 2 bits, widened again
    {"rgb332", {0x12, 0xab, 0xff}, {0x17}, {0x00, 0xb6, 0xff}},
    {"rgb332", {0xe0, 0x1f, 0x40}, {0xe1}, {0xff, 0x00, 0x55}},
    {"bgr888", {0x12, 0xab, 0xff}, {0xff, 0xab, 0x12}, {0x12, 0xab, 0xff}},
};

TEST(colourformats, writeandreadbackeachcolour)
{
    for (const formatcase &c : formatcases) {
        SCOPED_TRACE(c.name);
        // With false the lookup also finds formats that only pixels take, such as rgb332; the
        // default would give null.
        const colourformat *format = colourformatnamed(c.name, false);
        ASSERT_NE(nullptr, format);
        // Compares addresses: looking up by name and by value must reach the same row of the
        // formats' table.
        EXPECT_EQ(format, &colourformatof(format->format));
        std::uint32_t made[4] = {};
        format->encode(c.shade, 255, made);
        // made has room for the longest format, so only the entries this one uses are compared.
        EXPECT_EQ(c.entries, std::vector<std::uint32_t>(made, made + format->entries));
        const colour back = format->decode(made);
        EXPECT_EQ(c.back.red, back.red);
        EXPECT_EQ(c.back.green, back.green);
        EXPECT_EQ(c.back.blue, back.blue);
    }
    // A name must match whole: the start of one finds nothing.
    EXPECT_EQ(nullptr, colourformatnamed("rgb"));
    EXPECT_EQ("rgb888, bgra8888, rgb565 or bgr555", colourformatnames());
}

TEST(colourformats, pixelsonlytakesomeandbgra8888writesthealpha)
{
    EXPECT_EQ(nullptr, colourformatnamed("rgb332"));
    EXPECT_EQ(nullptr, colourformatnamed("bgr888"));
    ASSERT_NE(nullptr, colourformatnamed("rgb332", false));
    EXPECT_EQ("rgb888, bgra8888, rgb565, bgr555, rgb332 or bgr888", colourformatnames(false));
    std::uint32_t made[4] = {};
    // An alpha of 0x80 shows that the fourth entry is the alpha passed in, not a fixed 255.
    colourformatnamed("bgra8888")->encode({0x12, 0xab, 0xff}, 0x80, made);
    EXPECT_EQ((std::vector<std::uint32_t>{0xff, 0xab, 0x12, 0x80}),
              std::vector<std::uint32_t>(made, made + 4));
}

} // namespace
