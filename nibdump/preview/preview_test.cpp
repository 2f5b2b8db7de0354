// nibdump tests: the preview, drawn from the text read back: each form's layout read
// from the bytes as a program reads them, the escapes of each cell, and the text form.
#include "nibdump/options.h"
#include "nibdump/testconvert.h"
#include "preview.h"
#include "readback.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

const std::uint32_t black = 0x000000, white = 0xffffff, red = 0xff0000, blue = 0x0000ff;

// The pixel form that options ask for, as the command line parses them.
pixelform formof(const std::vector<std::pair<std::string, std::string>> &options)
{
    dumpsettings settings;
    const toolrequest request = {{"picture.bmp"}, options, nameform::utf8, {}};
    EXPECT_EQ("", dumpsettingsfor(request, settings));
    return settings.form;
}

// The preview of bitmap in form: its text written in the least blocks, read back as it
// goes, and drawn in style.
std::vector<std::string> previewof(const std::string &bitmap, const pixelform &form,
                                   previewstyle style)
{
    std::FILE *file = scratch(bitmap);
    bytesource source(file);
    picture read;
    EXPECT_EQ(
        "", readpicture(source, static_cast<std::int64_t>(bitmap.size()), read, pixelneeds(form)));
    textreadback readback;
    blockwriter writer(nullptr, blockwriter::minimumblock, &readback);
    EXPECT_TRUE(writepicture(writer, read.size, *read.rows, {}, form, read.colours));
    EXPECT_TRUE(writer.flush());
    std::fclose(file);
    return previewlines(read.size, form, readback.arrays(), style);
}

// The colour of each pixel that colour lines draw, row by row, 0xRRGGBB: each cell's
// colour in front its upper pixel, the one behind its lower, none behind an odd last
// row. Each line must end with the reset.
std::vector<std::vector<std::uint32_t>> drawn(const std::vector<std::string> &lines)
{
    std::vector<std::vector<std::uint32_t>> rows;
    for (const std::string &line : lines) {
        const std::string reset = "\x1b[0m";
        EXPECT_EQ(reset, line.substr(line.size() - reset.size()));
        std::vector<std::uint32_t> upper, lower;
        std::uint32_t front = 0, behind = 0;
        bool anybehind = false;
        for (std::size_t at = 0; at + reset.size() < line.size();) {
            if (line.compare(at, 3, "\xe2\x96\x80") == 0) {
                upper.push_back(front);
                if (anybehind)
                    lower.push_back(behind);
                at += 3;
                continue;
            }
            EXPECT_EQ(0, line.compare(at, 2, "\x1b[")) << "at " << at;
            const std::size_t end = line.find('m', at);
            // ground;2;red;green;blue
            std::vector<std::uint32_t> numbers;
            for (std::size_t from = at + 2; from < end;) {
                const std::size_t semicolon = std::min(line.find(';', from), end);
                numbers.push_back(
                    static_cast<std::uint32_t>(std::stoul(line.substr(from, semicolon - from))));
                from = semicolon + 1;
            }
            EXPECT_EQ(5U, numbers.size());
            if (numbers.size() != 5)
                break;
            (numbers[0] == 38 ? front : behind) = numbers[2] << 16 | numbers[3] << 8 | numbers[4];
            anybehind = anybehind || numbers[0] == 48;
            at = end + 1;
        }
        rows.push_back(upper);
        if (!lower.empty())
            rows.push_back(lower);
    }
    return rows;
}

// A 2 x 3 picture of 1 bit in pages, each line written out by hand.
TEST(preview, drawstwopixelsacellbyhand)
{
    const std::string bitmap = makebitmap(2, {"10", "01", "11"}, ::formof(1));
    const std::string whitefront = "\x1b[38;2;255;255;255m", whitebehind = "\x1b[48;2;255;255;255m",
                      blackfront = "\x1b[38;2;0;0;0m", blackbehind = "\x1b[48;2;0;0;0m",
                      half = "\xe2\x96\x80", reset = "\x1b[0m";
    const std::vector<std::string> lines = {whitefront + blackbehind + half + blackfront +
                                                whitebehind + half + reset,
                                            whitefront + half + half + reset};
    EXPECT_EQ(lines, previewof(bitmap, formof({{"for", "ssd1306"}}), previewstyle::colour));
    EXPECT_EQ("logo: 2 x 3, 1 bit, pages",
              previewheading("logo", {2, 3}, formof({{"for", "ssd1306"}})));
    const std::vector<std::string> text = {"# ", " #", "##"};
    EXPECT_EQ(text, previewof(bitmap, formof({{"for", "ssd1306"}}), previewstyle::text));
}

struct previewcase {
    const char *name;
    std::vector<std::pair<std::string, std::string>> options;
    std::string heading; // for a picture named logo
};

// Each form's preview shows what the display shows: a grey level of each value written
// (inverted or not), or with a palette the picture's own colours; from the bytes alone.
TEST(preview, readseachformsbytesback)
{
    // 8 x 16, four colours, every pixel's index in reading order its own.
    const std::vector<std::string> rows = {"01230123", "33221100", "00000000", "33333333",
                                           "01010101", "23232323", "11111111", "22222222",
                                           "30303030", "12121212", "01233210", "32100123",
                                           "00112233", "33221100", "02020202", "13131313"};
    const std::vector<std::uint32_t> colours = {black, white, red, blue};
    bitmapform stored = ::formof(4);
    stored.colours = colours;
    const std::string bitmap = makebitmap(8, rows, stored);
    const previewcase cases[] = {
        {"4 bits, inverted", {}, "logo: 8 x 16, 4 bits, inverted"},
        {"2 bits, not inverted", {{"bits", "2"}, {"no-invert", ""}}, "logo: 8 x 16, 2 bits"},
        {"1 bit grey in pages", {{"for", "ssd1306"}}, "logo: 8 x 16, 1 bit, pages"},
        {"1 bit grey in rows", {{"for", "adafruit-gfx"}}, "logo: 8 x 16, 1 bit, row-aligned"},
        {"XBM: the leftmost pixel lowest",
         {{"for", "xbm"}},
         "logo: 8 x 16, 1 bit, row-aligned, lsb-first, inverted"},
        {"4 bits, the leftmost pixel lowest",
         {{"lsb-first", ""}},
         "logo: 8 x 16, 4 bits, lsb-first, inverted"},
        {"tiles of 4 x 8, 2 bits",
         {{"bits", "2"}, {"tiles", "4x8"}},
         "logo: 8 x 16, 2 bits, tiles 4x8, inverted"},
        {"tiles of pages",
         {{"for", "ssd1306"}, {"tiles", "8x8"}},
         "logo: 8 x 16, 1 bit, pages, tiles 8x8"},
        {"palette first", {{"for", "lvgl-i2"}}, "logo: 8 x 16, 2 bits, row-aligned, palette first"},
        {"a palette of 16-bit numbers, inverted",
         {{"palette", "rgb565"}},
         "logo: 8 x 16, 4 bits, inverted, palette"},
        {"a palette of BGR555",
         {{"palette", "bgr555"}, {"bits", "8"}},
         "logo: 8 x 16, 8 bits, inverted, palette"},
        {"a palette of bytes in tiles",
         {{"for", "gba-4bpp"}},
         "logo: 8 x 16, 4 bits, lsb-first, tiles 8x8, palette"},
    };
    // Lightness: black 0, white 255, red 76, blue 29.
    const unsigned int lightof[] = {0, 255, 76, 29};
    for (const previewcase &c : cases) {
        SCOPED_TRACE(c.name);
        const pixelform form = formof(c.options);
        EXPECT_EQ(c.heading, previewheading("logo", {8, 16}, form));
        const unsigned int top = (1U << form.bits) - 1;
        std::vector<std::vector<std::uint32_t>> want;
        for (const std::string &row : rows) {
            std::vector<std::uint32_t> line;
            for (const char digit : row) {
                const auto index = static_cast<unsigned int>(digit - '0');
                if (form.palette != paletteformat::none) {
                    line.push_back(colours[index]);
                    continue;
                }
                unsigned int value = form.grey ? (lightof[index] * top + 127) / 255 : index;
                if (form.invert)
                    value = top - value;
                line.push_back(value * 255 / top * 0x010101U);
            }
            want.push_back(line);
        }
        EXPECT_EQ(want, drawn(previewof(bitmap, form, previewstyle::colour)));
    }
}

// The ramp of text is scaled to the values, value v of 15 the character (9 v + 7) / 15
// of " .:-=+*#%@"; 1 bit is blank or '#' (drawstwopixelsacellbyhand).
TEST(preview, drawsaramptextbyhand)
{
    const std::string bitmap = makebitmap(4, {"0123", "4567", "89ab", "cdef"});
    const std::vector<std::string> inverted = {"@%%#", "#*++", "==-:", ":.. "};
    EXPECT_EQ(inverted, previewof(bitmap, formof({}), previewstyle::text));
    const std::vector<std::string> indexlines = {" ..:", ":-==", "++*#", "#%%@"};
    EXPECT_EQ(indexlines, previewof(bitmap, formof({{"no-invert", ""}}), previewstyle::text));
}

} // namespace
