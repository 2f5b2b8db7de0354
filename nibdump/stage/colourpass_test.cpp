// nibdump tests: pictures written as their own colours in each format, their alpha in
// each place, blended, dithered, described for LVGL; every text written out by hand,
// and the colours of a larger picture checked by a decoder of the formats' formulas.
#include "nibdump/input/bytesource.h"
#include "nibdump/preview/preview.h"
#include "nibdump/preview/readback.h"
#include "nibdump/stage/pictures.h"
#include "nibdump/testdump.h"
#include "nibdump/write/writer.h"
#include "testbitmap.h"
#include "testpng.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace {

// A 3 x 2 picture of known colours and alphas, 0xAARRGGBB a pixel: red, green, blue at
// half alpha; white, an invisible 0x123456, 0x12abff.
const std::vector<std::vector<std::uint32_t>> knowncolours = {
    {0xffff0000, 0xff00ff00, 0x800000ff},
    {0xffffffff, 0x00123456, 0xff12abff},
};

std::string knownpng()
{
    pngform form;
    form.colourtype = 6;
    return makepng(3, {colourrow(knowncolours[0], 6, 8), colourrow(knowncolours[1], 6, 8)}, form);
}

const std::string preamble = "#define WIDTH 3\n#define HEIGHT 2\n";

struct textcase {
    const char *name;
    optionlist options;
    std::string text; // worked out by hand from the formats' formulas
};

const textcase colourcases[] = {
    // red f800, green 07e0; blue's half alpha blended over black: 0x80 >> 3 = 0x10;
    // white; the invisible pixel black; 00010 101010 11111
    {"rgb565",
     {{"colour", "rgb565"}},
     "unsigned short bitmap[] = {\n0xf800,0x07e0,0x0010,0xffff,0x0000,0x155f,};\n"},
    {"rgb565, swapped",
     {{"colour", "rgb565"}, {"swap-bytes", ""}},
     "unsigned short bitmap[] = {\n0x00f8,0xe007,0x1000,0xffff,0x0000,0x5f15,};\n"},
    {"rgb565 as bytes, low first",
     {{"colour", "rgb565"}, {"bytes", ""}},
     "char bitmap[] = {\n0x00,0xf8,0xe0,0x07,0x10,0x00,0xff,0xff,\n0x00,0x00,0x5f,0x15,};\n"},
    {"rgb565 as bytes, high first",
     {{"colour", "rgb565"}, {"bytes", ""}, {"swap-bytes", ""}},
     "char bitmap[] = {\n0xf8,0x00,0x07,0xe0,0x00,0x10,0xff,0xff,\n0x00,0x00,0x15,0x5f,};\n"},
    // 5 bits each of blue (highest), green and red
    {"bgr555",
     {{"colour", "bgr555"}},
     "unsigned short bitmap[] = {\n0x001f,0x03e0,0x4000,0x7fff,0x0000,0x7ea2,};\n"},
    // 3 bits red, 3 green, 2 blue: 0x80 >> 6 = 2; 000 101 11
    {"rgb332", {{"colour", "rgb332"}}, "char bitmap[] = {\n0xe0,0x1c,0x02,0xff,0x00,0x17,};\n"},
    {"rgb888",
     {{"colour", "rgb888"}, {"type", "const unsigned char"}},
     "const unsigned char bitmap[] = {\n0xff,0x00,0x00,0x00,0xff,0x00,0x00,0x00,\n"
     "0x80,0xff,0xff,0xff,0x00,0x00,0x00,0x12,\n0xab,0xff,};\n"},
    {"bgr888",
     {{"colour", "bgr888"}},
     "char bitmap[] = {\n0x00,0x00,0xff,0x00,0xff,0x00,0x80,0x00,\n"
     "0x00,0xff,0xff,0xff,0x00,0x00,0x00,0xff,\n0xab,0x12,};\n"},
    // its alpha written: the blue stands unblended, the invisible pixel takes the
    // background's colour
    {"bgra8888",
     {{"colour", "bgra8888"}},
     "char bitmap[] = {\n0x00,0x00,0xff,0xff,0x00,0xff,0x00,0xff,\n"
     "0xff,0x00,0x00,0x80,0xff,0xff,0xff,0xff,\n"
     "0x00,0x00,0x00,0x00,0xff,0xab,0x12,0xff,\n};\n"},
    // the blue over white: (255 x 127 + 127) / 255 = 127 red and green, 255 blue:
    // 01111 011111 11111; the invisible pixel white
    {"rgb565 over white",
     {{"colour", "rgb565"}, {"background", "#FFffff"}},
     "unsigned short bitmap[] = {\n0xf800,0x07e0,0x7bff,0xffff,0xffff,0x155f,};\n"},
    {"rgb565, a 1-bit mask",
     {{"colour", "rgb565"}, {"alpha", "1"}},
     "unsigned short bitmap[] = {\n0xf800,0x07e0,0x001f,0xffff,0x0000,0x155f,};\n"
     "unsigned char bitmap_alpha[] = {\n0xe0,0xa0,};\n"},
    {"rgb565, alpha after the pixels",
     {{"colour", "rgb565"}, {"alpha", "8"}, {"alpha-after", ""}},
     "char bitmap[] = {\n0x00,0xf8,0xe0,0x07,0x1f,0x00,0xff,0xff,\n"
     "0x00,0x00,0x5f,0x15,0xff,0xff,0x80,0xff,\n0x00,0xff,};\n"},
    {"rgb565, alpha after each",
     {{"colour", "rgb565"}, {"alpha", "8"}, {"alpha-each", ""}},
     "char bitmap[] = {\n0x00,0xf8,0xff,0xe0,0x07,0xff,0x1f,0x00,\n"
     "0x80,0xff,0xff,0xff,0x00,0x00,0x00,0x5f,\n0x15,0xff,};\n"},
    // levels (A x 15 + 127) / 255: 15 15 8 / 15 0 15, rows on bytes of their own
    {"the alpha alone", {{"alpha", "4"}}, "char bitmap[] = {\n0xff,0x80,0xf0,0xf0,};\n"},
    // the palette of first appearance: 0 for the invisible pixel, then red, green,
    // blue, white, 0x12abff; 2-bit levels 3 3 2 / 3 0 3
    {"indices and their alpha",
     {{"bits", "8"}, {"no-invert", ""}, {"alpha", "2"}},
     "char bitmap[] = {\n0x01,0x02,0x03,0x04,0x00,0x05,};\nchar bitmap_alpha[] = {\n"
     "0xf8,0xcc,};\n"},
    {"tiles of 16-bit colours",
     {{"colour", "rgb565"}, {"tiles", "1x2"}},
     "unsigned short bitmap[] = {\n0xf800,0xffff,0x07e0,0x0000,0x0010,0x155f,};\n"},
};

TEST(colourpixels, writeeachformatandplaceofalphabyhand)
{
    const std::string png = knownpng();
    for (const textcase &c : colourcases) {
        SCOPED_TRACE(c.name);
        expectdumped(preamble + c.text, png, c.options);
    }
}

TEST(colourpixels, indicesofabitmapgivetheircolours)
{
    // A palette bitmap: indices 0 1 / 2 3 of black, red, 0x12abff, white.
    bitmapform form = formof(4);
    form.colours = {0x000000, 0xff0000, 0x12abff, 0xffffff};
    const std::string bitmap = makebitmap(2, {"01", "23"}, form);
    EXPECT_EQ("#define WIDTH 2\n#define HEIGHT 2\nunsigned short bitmap[] = {\n"
              "0x0000,0xf800,0x155f,0xffff,};\n",
              dumped(bitmap, {{"colour", "rgb565"}}));
    // A bitmap's palette has no alpha: every pixel is opaque.
    EXPECT_EQ("#define WIDTH 2\n#define HEIGHT 2\nchar bitmap[] = {\n0x1b,};\n"
              "char bitmap_alpha[] = {\n0xc0,0xc0,};\n",
              dumped(bitmap, {{"bits", "2"}, {"no-invert", ""}, {"alpha", "1"}}));
}

TEST(colourpixels, abitmapsalphamaskgiveseachpixelitsalpha)
{
    // The known colours in a 32-bit bitmap whose bit fields have an alpha mask: the
    // same text as the PNG's.
    const std::string bitmap =
        makecolourbitmap(3, knowncolours, 32, 3, {0xff0000, 0xff00, 0xff, 0xff000000U}, 56);
    EXPECT_EQ(preamble + "char bitmap[] = {\n0x00,0x00,0xff,0xff,0x00,0xff,0x00,0xff,\n"
                         "0xff,0x00,0x00,0x80,0xff,0xff,0xff,0xff,\n"
                         "0x00,0x00,0x00,0x00,0xff,0xab,0x12,0xff,\n};\n",
              dumped(bitmap, {{"colour", "bgra8888"}}));
    EXPECT_EQ(preamble + "char bitmap[] = {\n0xff,0x80,0xf0,0xf0,};\n",
              dumped(bitmap, {{"alpha", "4"}}));
}

TEST(colourpixels, apalettefilestransparencygiveseachindexitsalpha)
{
    pngform form;
    form.palette = {0xff0000, 0x00ff00, 0x0000ff};
    form.afterpalette = pngchunk("tRNS", std::string("\xff\x40\x00", 3));
    const std::string png = makepng(3, {indexrow("012", 8)}, form);
    // The indices stand as they are; their alphas 255, 64, 0 in 2 bits: 3 1 0.
    EXPECT_EQ("#define WIDTH 3\n#define HEIGHT 1\nchar bitmap[] = {\n0x00,0x01,0x02,};\n"
              "char bitmap_alpha[] = {\n0xd0,};\n",
              dumped(png, {{"bits", "8"}, {"no-invert", ""}, {"alpha", "2"}}));
    // As colours: the green blended over black, (255 x 64 + 127) / 255 = 64; the blue
    // invisible, black.
    EXPECT_EQ("#define WIDTH 3\n#define HEIGHT 1\nchar bitmap[] = {\n0xff,0x00,0x00,0x00,"
              "0x40,0x00,0x00,0x00,\n0x00,};\n",
              dumped(png, {{"colour", "rgb888"}}));
}

TEST(colourpixels, ditherspreadseachchannelserrortoitsprecision)
{
    // Red 4 in 5 bits (levels 8 apart): 0 (error 4, 1 of it on), 8 (5 wanted: error
    // -3, -1 on), 0, 8. Without dithering, every 4 is cut to 0.
    pngform form;
    form.colourtype = 2;
    const std::string png =
        makepng(4, {colourrow({0xff040000, 0xff040000, 0xff040000, 0xff040000}, 2, 8)}, form);
    const std::string head = "#define WIDTH 4\n#define HEIGHT 1\nunsigned short bitmap[] = {\n";
    EXPECT_EQ(head + "0x0000,0x0800,0x0000,0x0800,};\n",
              dumped(png, {{"colour", "rgb565"}, {"dither", ""}}));
    EXPECT_EQ(head + "0x0000,0x0000,0x0000,0x0000,};\n", dumped(png, {{"colour", "rgb565"}}));
    // Red 250: level 30 stands for 30 x 255 / 31 = 246 (error 4, 1 of it on), 251 is level
    // 31, 255 (error -4, -1 on), 249 level 30, 251 level 31: halves of 30 and 31, as 250
    // is 30.4 levels, not pure red as levels taken to stand for 8 L would make them.
    const std::string bright =
        makepng(4, {colourrow({0xfffa0000, 0xfffa0000, 0xfffa0000, 0xfffa0000}, 2, 8)}, form);
    EXPECT_EQ(head + "0xf000,0xf800,0xf000,0xf800,};\n",
              dumped(bright, {{"colour", "rgb565"}, {"dither", ""}}));
}

// A decoder of the formats written from their formulas alone: the entries that a colour
// red, green, blue over black takes.
std::vector<unsigned int> formulaentries(const std::string &format, unsigned int r, unsigned int g,
                                         unsigned int b)
{
    if (format == "rgb565")
        return {(r & 0xF8) << 8 | (g & 0xFC) << 3 | b >> 3};
    if (format == "bgr555")
        return {(b >> 3) << 10 | (g >> 3) << 5 | r >> 3};
    if (format == "rgb332")
        return {(r & 0xE0) | (g & 0xE0) >> 3 | b >> 6};
    if (format == "rgb888")
        return {r, g, b};
    if (format == "bgr888")
        return {b, g, r};
    return {b, g, r, 0xff}; // bgra8888, opaque
}

TEST(colourpixels, everycolourreadsbackbytheformulas)
{
    // 64 x 64 colours, each channel its own pattern, every pixel opaque.
    const int side = 64;
    std::vector<std::string> rows;
    std::vector<std::uint32_t> colours;
    for (int y = 0; y < side; ++y) {
        std::vector<std::uint32_t> row;
        row.reserve(side);
        for (int x = 0; x < side; ++x)
            row.push_back(0xff000000U | static_cast<std::uint32_t>((x * 4 + y) & 255) << 16 |
                          static_cast<std::uint32_t>((y * 4 + x * 3) & 255) << 8 |
                          static_cast<std::uint32_t>((x * y) & 255));
        colours.insert(colours.end(), row.begin(), row.end());
        rows.push_back(colourrow(row, 2, 8));
    }
    pngform form;
    form.colourtype = 2;
    const std::string png = makepng(side, rows, form);
    for (const char *format : {"rgb565", "bgr555", "rgb332", "rgb888", "bgr888", "bgra8888"}) {
        SCOPED_TRACE(format);
        const std::string text = dumped(png, {{"colour", format}});
        std::vector<unsigned int> entries;
        const std::regex entry("0x([0-9a-f]+),");
        const std::string body = text.substr(text.find('{'));
        for (auto it = std::sregex_iterator(body.begin(), body.end(), entry);
             it != std::sregex_iterator(); ++it)
            entries.push_back(static_cast<unsigned int>(std::stoul((*it)[1], nullptr, 16)));
        std::vector<unsigned int> expected;
        for (const std::uint32_t c : colours) {
            const std::vector<unsigned int> made =
                formulaentries(format, c >> 16 & 255, c >> 8 & 255, c & 255);
            expected.insert(expected.end(), made.begin(), made.end());
        }
        EXPECT_EQ(expected, entries);
    }
}

// The preview of the picture file with options: its heading and lines, from its text
// read back.
std::vector<std::string> previewof(const std::string &file, const optionlist &options,
                                   previewstyle style)
{
    dumpsettings settings;
    EXPECT_EQ("", dumpsettingsfor({{"picture.png"}, options, nameform::utf8, {}}, settings));
    const pixelform &form = settings.form;
    std::FILE *in = scratch(file);
    bytesource source(in);
    picture read;
    EXPECT_EQ("",
              readpicture(source, static_cast<std::int64_t>(file.size()), read, pixelneeds(form)));
    textreadback readback;
    blockwriter writer(nullptr, blockwriter::minimumblock, &readback);
    EXPECT_TRUE(read.rows->colours()
                    ? writecolourpicture(writer, read.size, *read.rows, {}, form, read.alpha.get())
                    : writepicture(writer, read.size, *read.rows, {}, form, read.colours,
                                   read.alpha.get()));
    EXPECT_TRUE(writer.flush());
    std::fclose(in);
    std::vector<std::string> lines = previewlines(read.size, form, readback.arrays(), style);
    lines.insert(lines.begin(), previewheading("logo", read.size, form));
    return lines;
}

TEST(colourpixels, previewreadscoloursandalphaback)
{
    const std::string upper = "\xe2\x96\x80", lower = "\xe2\x96\x84";
    EXPECT_EQ((std::vector<std::string>{"logo: 3 x 2, rgb565, swapped bytes, alpha 1",
                                        // red over white; green over the terminal's own background;
                                        // blue over 0x12abff as 16-bit colours widen it again
                                        "\x1b[38;2;255;0;0m\x1b[48;2;255;255;255m" + upper +
                                            "\x1b[38;2;0;255;0m\x1b[49m" + upper +
                                            "\x1b[38;2;0;0;255m\x1b[48;2;16;170;255m" + upper +
                                            "\x1b[0m"}),
              previewof(knownpng(), {{"colour", "rgb565"}, {"swap-bytes", ""}, {"alpha", "1"}},
                        previewstyle::colour));
    // Rows the other way up: the invisible pixel above green draws green's lower half.
    pngform form;
    form.colourtype = 6;
    const std::string upsidedown =
        makepng(3, {colourrow(knowncolours[1], 6, 8), colourrow(knowncolours[0], 6, 8)}, form);
    EXPECT_EQ((std::vector<std::string>{"logo: 3 x 2, bgra8888",
                                        "\x1b[38;2;255;255;255m\x1b[48;2;255;0;0m" + upper +
                                            "\x1b[38;2;0;255;0m\x1b[49m" + lower +
                                            "\x1b[38;2;18;171;255m\x1b[48;2;0;0;255m" + upper +
                                            "\x1b[0m"}),
              previewof(upsidedown, {{"colour", "bgra8888"}}, previewstyle::colour));
    // As text, by lightness: red 76, green 150, blue 29, white, 0x10aaff 134.
    EXPECT_EQ((std::vector<std::string>{"logo: 3 x 2, rgb565, bytes, alpha 8 after", "-+.", "@ +"}),
              previewof(knownpng(), {{"colour", "rgb565"}, {"alpha", "8"}, {"alpha-after", ""}},
                        previewstyle::text));
    EXPECT_EQ((std::vector<std::string>{"logo: 3 x 2, alpha 4", "@@+", "@ @"}),
              previewof(knownpng(), {{"alpha", "4"}}, previewstyle::text));
}

TEST(colourpixels, apaletteofcoloursmadeasthetextiswrittenisthesame)
{
    // An opaque picture read once into a file that a failure throws away: red, green,
    // blue over red, white, 0x12abff take entries 0 to 4 as they first appear.
    pngform form;
    form.colourtype = 2;
    const std::string png = makepng(3,
                                    {colourrow({0xffff0000, 0xff00ff00, 0xff0000ff}, 2, 8),
                                     colourrow({0xffff0000, 0xffffffff, 0xff12abff}, 2, 8)},
                                    form);
    const std::string text = "#define WIDTH 3\n#define HEIGHT 2\nchar bitmap[] = {\n"
                             "0x01,0x20,0x34,};\nchar bitmap_palette[] = {\n"
                             "0xff,0x00,0x00,0x00,0xff,0x00,0x00,0x00,\n"
                             "0xff,0xff,0xff,0xff,0x12,0xab,0xff,0x00,\n" +
                             std::string("0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,\n") +
                             "0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,\n" +
                             "0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,\n" +
                             "0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,\n};\n";
    const optionlist options = {{"no-invert", ""}, {"palette", "rgb888"}};
    for (const bool once : {false, true}) {
        SCOPED_TRACE(once ? "read once" : "checked first");
        EXPECT_EQ(text, dumped(png, options, once));
        EXPECT_EQ(text, dumped(png, options, once, false)) << "from a pipe";
        // The fifth colour has no room in 2 bits.
        EXPECT_EQ("More than 4 colours: #12abff at 2,1 (--colour writes each pixel's colour)",
                  dumped(png, {{"bits", "2"}}, once));
    }
}

// A descriptor's fields hold what they state, or the picture is refused in words: LVGL
// 8's width and height take 11 bits, LVGL 9's width, height and stride 16.
TEST(colourpixels, refusesapicturetoolargeforitsdescriptor)
{
    pngform form;
    form.colourtype = 2;
    const auto wide = [&](std::size_t width, std::size_t height) {
        return makepng(static_cast<int>(width),
                       std::vector<std::string>(
                           height, colourrow(std::vector<std::uint32_t>(width, 0xff102030), 2, 8)),
                       form);
    };
    EXPECT_EQ("Picture of 3000 x 4 pixels is too large for --descriptor=lvgl8: its width of 3000 "
              "takes 11 bits, at most 2047",
              dumped(wide(3000, 4), {{"for", "lvgl8-rgb565"}}));
    EXPECT_EQ("Picture of 1 x 2048 pixels is too large for --descriptor=lvgl8: its height of 2048 "
              "takes 11 bits, at most 2047",
              dumped(wide(1, 2048), {{"for", "lvgl8-rgb565"}}));
    EXPECT_EQ(0U, dumped(wide(2047, 1), {{"for", "lvgl8-rgb565"}}).find("#include \"lvgl.h\""));
    EXPECT_EQ("Picture of 70000 x 1 pixels is too large for --descriptor=lvgl9: its width of "
              "70000 takes 16 bits, at most 65535",
              dumped(wide(70000, 1), {{"for", "lvgl9-rgb565"}}));
    EXPECT_EQ("Picture of 40000 x 1 pixels is too large for --descriptor=lvgl9: its stride of "
              "80000 takes 16 bits, at most 65535",
              dumped(wide(40000, 1), {{"for", "lvgl9-rgb565"}}));
    // Each frame is described: frames of 2 x 2048 cut from a sheet 4 wide.
    EXPECT_EQ("Picture of 2 x 2048 pixels is too large for --descriptor=lvgl8: its height of "
              "2048 takes 11 bits, at most 2047",
              dumped(wide(4, 2048), {{"for", "lvgl8-rgb565"}, {"frames", "2x2048"}}));
}

struct usagecase {
    optionlist options;
    std::string error;
};

const usagecase usagecases[] = {
    {{{"colour", "rgb555"}},
     "invalid colour 'rgb555': rgb888, bgra8888, rgb565, bgr555, rgb332 or bgr888"},
    {{{"palette", "rgb332"}}, "invalid palette 'rgb332': rgb888, bgra8888, rgb565 or bgr555"},
    {{{"colour", "rgb565"}, {"bits", "1"}},
     "--colour writes each pixel's own colour: it can't go with --bits, --grey, --palette, "
     "--palette-first or --pages"},
    {{{"colour", "rgb565"}, {"grey", ""}},
     "--colour writes each pixel's own colour: it can't go with --bits, --grey, --palette, "
     "--palette-first or --pages"},
    {{{"swap-bytes", ""}},
     "--swap-bytes swaps the bytes of 16-bit colours: give --colour=rgb565 or --colour=bgr555 "
     "too"},
    {{{"colour", "rgb888"}, {"bytes", ""}},
     "--bytes writes the bytes of 16-bit colours: give --colour=rgb565 or --colour=bgr555 too"},
    {{{"alpha", "3"}}, "invalid alpha '3': an alpha level takes 1, 2, 4 or 8 bits"},
    {{{"alpha-after", ""}}, "--alpha-after places the alpha levels: give --alpha=N too"},
    {{{"colour", "rgb565"}, {"alpha", "4"}, {"alpha-each", ""}},
     "--alpha-each puts an 8-bit alpha after each colour: give --colour=FORMAT and --alpha=8 "
     "too"},
    {{{"background", "#12345"}},
     "invalid background '#12345': give a colour as #rrggbb, for example #000000"},
    {{{"background", "#12345g"}},
     "invalid background '#12345g': give a colour as #rrggbb, for example #000000"},
    {{{"descriptor", "lvgl7"}}, "invalid descriptor 'lvgl7': lvgl8 or lvgl9"},
    {{{"colour", "rgb332"}, {"descriptor", "lvgl9"}},
     "--descriptor=lvgl9: LVGL 9 has no image of the form --colour=rgb332"},
    {{{"bits", "4"}, {"descriptor", "lvgl8"}},
     "--descriptor=lvgl8: LVGL 8 has no image of the form --bits=4"},
    {{{"colour", "rgb565"}, {"alpha", "8"}, {"alpha-after", ""}, {"descriptor", "lvgl8"}},
     "--descriptor=lvgl8: LVGL 8 has no image of the form --colour=rgb565 --alpha=8 "
     "--alpha-after"},
    {{{"for", "tft-espi"}, {"colour", "bgr555"}}, "--colour=bgr555 contradicts --for=tft-espi"},
    {{{"for", "ssd1306"}, {"colour", "rgb565"}}, "--colour=rgb565 contradicts --for=ssd1306"},
    {{{"for", "lvgl9-rgb565"}, {"descriptor", "lvgl8"}},
     "--descriptor=lvgl8 contradicts --for=lvgl9-rgb565"},
};

TEST(colourpixels, refuseswhatcantbewritten)
{
    for (const usagecase &c : usagecases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ("usage: " + c.error, dumped(knownpng(), c.options));
    }
}

} // namespace
