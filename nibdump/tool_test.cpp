// nibdump tests: its description for the dialogue and the command line.
#include "helpcheck.h"
#include "tool.h"

#include <gtest/gtest.h>

namespace {

TEST(nibdumptool, helpdescribeseveryoption)
{
    // The test passes the same nibdumptool object that describenibdump fills in, so it covers the
    // description the tool itself carries, not a copy made for testing.
    expecthelpdescribes(nibdumptool);
}

// The lists that --help makes from the tables of formats, targets and colour formats,
// as they read.
TEST(nibdumptool, helplistswhatthetableshold)
{
    // The text is made once and each list is then searched for on its own, so neither the order of
    // the lists nor what stands between them is checked.
    const std::string help = helptext(nibdumptool);
    // Line breaks and indents are part of each string, so an entry added to a table, or a changed
    // wrap, fails here until the expected text follows. The first string is what usage() wraps at
    // 80 columns: its line from "WIDTH," to "of the" is exactly 80 characters long, so a line may
    // fill the limit.
    const char *const lists[] = {
        "Usage: nibdump [OPTION]... BITMAP...\n"
        "Writes the pixels of pictures (BMP, PNG, JPEG or GIF) as C source text: #define\n"
        "WIDTH, #define HEIGHT and a char bitmap[] initialiser of 4-bit pixels, or of the\n"
        "form a display takes: palette indices, the grey level of each colour, or each\n"
        "pixel's own colour. A picture of true colour gets a palette of its colours in\n"
        "the order they first appear.\n",
        "      --for=TARGET   write the form that TARGET's drawing call reads: ssd1306,\n"
        "                     adafruit-gfx, xbm, epaper, epaper-4grey, arduboy, lvgl-i1\n"
        "                     to lvgl-i8, gba-4bpp, gba-8bpp; for colour displays\n"
        "                     tft-espi, adafruit-gfx-rgb, gba-mode3, lvgl9-rgb565,\n"
        "                     lvgl9-rgb565a8, lvgl9-argb8888, lvgl9-i1 to lvgl9-i8,\n"
        "                     lvgl9-a1 to lvgl9-a8, lvgl8-rgb565 or lvgl8-rgb565-alpha\n"
        "                     (--for=list shows each one's options); options given beside\n"
        "                     it are added\n",
        "      --palette=FORMAT\n"
        "                     write the palette too, as NAME_palette[]: rgb888, bgra8888,\n"
        "                     rgb565 or bgr555\n",
        "      --colour=FORMAT\n"
        "                     write each pixel as its own colour, no palette: rgb565,\n"
        "                     bgr555 (16-bit words), rgb332, rgb888, bgr888 or bgra8888\n"
        "                     (bytes); --color is the same\n",
    };
    // EXPECT lets the loop go on after a miss, so one run reports every list that is absent.
    for (const char *list : lists)
        EXPECT_NE(std::string::npos, help.find(list)) << list << "\nin\n" << help;
}

} // namespace
