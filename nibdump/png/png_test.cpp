// nibdump tests: PNG files of every colour type and depth, interlaced or not, and
// true-colour bitmaps, each against the same pixels in a palette bitmap or a text
// written out by hand; transparency, the palette made of a picture's colours, broken
// PNG files and dithering.
#include "nibdump/options.h"
#include "nibdump/png/pngchunks.h"
#include "nibdump/testconvert.h"
#include "testpng.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

const std::uint32_t black = 0x000000, white = 0xffffff, red = 0xff0000, green = 0x00ff00,
                    blue = 0x0000ff;
const std::uint32_t opaque = 0xff000000;

// The pixel form that options ask for, as the command line parses them.
pixelform formof(const std::vector<std::pair<std::string, std::string>> &options)
{
    dumpsettings settings;
    const toolrequest request = {{"picture.png"}, options, nameform::utf8, {}};
    EXPECT_EQ("", dumpsettingsfor(request, settings));
    return settings.form;
}

// Forms that show indices, palettes and grey levels.
const std::vector<std::vector<std::pair<std::string, std::string>>> someforms = {
    {},
    {{"bits", "8"}, {"no-invert", ""}},
    {{"palette", "rgb888"}, {"no-invert", ""}},
    {{"grey", ""}, {"bits", "2"}},
    {{"grey", ""}, {"bits", "8"}, {"no-invert", ""}},
    {{"grey", ""}, {"bits", "1"}, {"dither", ""}},
};

struct indexedcase {
    const char *name;
    int width;
    std::vector<std::string> rows; // top row first, a hex digit a pixel
    int leastdepth;                // the least depth that holds the indices
    std::vector<std::uint32_t> palette;
};

const indexedcase indexedcases[] = {
    {"two colours, width 3", 3, {"010", "110"}, 1, {black, red}},
    {"four colours, width 9",
     9,
     {"012301230", "333222111", "000011112"},
     2,
     {black, white, red, blue}},
    {"sixteen colours, width 5", 5, {"0123f", "456e7", "89abc", "ddddd", "fedcb"}, 4, {}},
};

// Each palette PNG and grey PNG gives the text of the bitmap of the same indices and
// colours, whatever its depth, interlaced or not.
TEST(readpng, givesindexedfilesthetextofthesamebitmap)
{
    for (const indexedcase &c : indexedcases) {
        for (const int depth : {1, 2, 4, 8}) {
            if (depth < c.leastdepth)
                continue;
            for (const int colourtype : {3, 0}) {
                for (const bool interlaced : {false, true}) {
                    SCOPED_TRACE(std::string(c.name) + ", depth " + std::to_string(depth) +
                                 (colourtype == 0 ? ", grey" : ", palette") +
                                 (interlaced ? ", interlaced" : ""));
                    pngform png;
                    png.depth = depth;
                    png.colourtype = colourtype;
                    png.interlaced = interlaced;
                    bitmapform bmp = ::formof(depth);
                    if (colourtype == 3) {
                        png.palette = c.palette;
                        for (std::uint32_t i = 0; c.palette.empty() && i < 16; ++i)
                            png.palette.push_back(i * 0x110811);
                        bmp.colours = png.palette;
                    } // else the grey ramp of the depth, which the bitmap's default is too
                    std::vector<std::string> packed(c.rows.size());
                    std::transform(c.rows.begin(), c.rows.end(), packed.begin(),
                                   [&](const std::string &row) { return indexrow(row, depth); });
                    const std::string file = makepng(c.width, packed, png);
                    const std::string bitmap = makebitmap(c.width, c.rows, bmp);
                    for (const auto &options : someforms) {
                        const pixelform form = formof(options);
                        const std::string want = convertbitmap(bitmap, true, form);
                        EXPECT_EQ(0U, want.find("#define WIDTH")) << want;
                        EXPECT_EQ(want, convertbitmap(file, form));
                    }
                }
            }
        }
    }
}

// Colours of pixels, 0xAARRGGBB, from a row of letters: R red, G green, B blue, W
// white, K black, T transparent (blue of alpha 0), t transparent at alpha 127, o
// opaque at alpha 128.
std::vector<std::uint32_t> coloursof(const std::string &letters)
{
    std::vector<std::uint32_t> pixels;
    for (const char letter : letters) {
        switch (letter) {
        case 'R':
            pixels.push_back(opaque | red);
            break;
        case 'G':
            pixels.push_back(opaque | green);
            break;
        case 'B':
            pixels.push_back(opaque | blue);
            break;
        case 'W':
            pixels.push_back(opaque | white);
            break;
        case 'K':
            pixels.push_back(opaque); // black
            break;
        case 'T':
            pixels.push_back(blue);
            break;
        case 't':
            pixels.push_back(0x7f000000 | green);
            break;
        default:
            pixels.push_back(0x80000000 | red);
            break;
        }
    }
    return pixels;
}

struct colourcase {
    const char *name;
    int width;
    std::vector<std::string> rows; // letters (coloursof), top row first
    // The same picture as a palette bitmap: its indices and colour table.
    std::vector<std::string> indices;
    std::vector<std::uint32_t> palette;
    bool alpha; // has transparent pixels: only the colour types with alpha hold it
    bool grey;  // only greys: the grey colour types hold it too
};

const colourcase colourcases[] = {
    {"four colours in the order they first appear",
     5,
     {"RGBRG", "WWRBB", "GRWWR"},
     {"01201", "33022", "10330"},
     {red, green, blue, white},
     false,
     false},
    {"transparent pixels first in the palette, black",
     3,
     {"RTG", "TRB"},
     {"102", "013"},
     {black, red, green, blue},
     true,
     false},
    {"alpha 127 transparent, 128 opaque",
     3,
     {"oto", "Kto"},
     {"101", "201"},
     {black, red, black},
     true,
     false},
    {"greys", 3, {"KWK", "WWK"}, {"010", "110"}, {black, white}, false, true},
};

// Each true-colour PNG (16-bit grey, grey and alpha, RGB and RGBA of 8 and 16 bits,
// interlaced or not) and each true-colour bitmap (16, 24, 32 bits, with and without
// bit fields) gives the text of the palette bitmap that its colours make.
TEST(readtruecolour, givesthetextofthepalettethatitscoloursmake)
{
    struct colourform {
        const char *name;
        int colourtype; // of a PNG; 0 for a bitmap
        int depth;      // of a PNG, or the bitmap's bits
        std::uint32_t compression;
        std::vector<std::uint32_t> masks;
        std::uint32_t infosize;
        bool alpha, colour;
    };
    const colourform forms[] = {
        {"PNG grey, 16 bits", 0, 16, 0, {}, 0, false, false},
        {"PNG grey and alpha, 8 bits", 4, 8, 0, {}, 0, true, false},
        {"PNG grey and alpha, 16 bits", 4, 16, 0, {}, 0, true, false},
        {"PNG RGB, 8 bits", 2, 8, 0, {}, 0, false, true},
        {"PNG RGB, 16 bits", 2, 16, 0, {}, 0, false, true},
        {"PNG RGBA, 8 bits", 6, 8, 0, {}, 0, true, true},
        {"PNG RGBA, 16 bits", 6, 16, 0, {}, 0, true, true},
        {"bitmap, 16 bits", 0, 16, 0, {}, 40, false, true},
        {"bitmap, 16 bits 5-6-5", 0, 16, 3, {0xf800, 0x07e0, 0x001f}, 40, false, true},
        {"bitmap, 16 bits 4-4-4-4", 0, 16, 6, {0x0f00, 0x00f0, 0x000f, 0xf000}, 40, true, true},
        {"bitmap, 24 bits", 0, 24, 0, {}, 40, false, true},
        {"bitmap, 32 bits", 0, 32, 0, {}, 40, false, true},
        {"bitmap, 32 bits BGRA fields, version 5 header",
         0,
         32,
         3,
         {0xff0000, 0xff00, 0xff, 0xff000000},
         124,
         true,
         true},
        {"bitmap, 32 bits, 10 bits a colour",
         0,
         32,
         3,
         {0x3ff00000, 0xffc00, 0x3ff},
         40,
         false,
         true},
    };
    for (const colourcase &c : colourcases) {
        const std::string bitmap = makebitmap(c.width, c.indices, [&] {
            bitmapform form = ::formof(8);
            form.colours = c.palette;
            return form;
        }());
        for (const colourform &f : forms) {
            if ((c.alpha && !f.alpha) || (!c.grey && !f.colour))
                continue;
            for (const bool interlaced : {false, true}) {
                if (interlaced && f.colourtype == 0 && f.infosize != 0)
                    continue; // bitmaps have no interlacing
                SCOPED_TRACE(std::string(c.name) + ", " + f.name +
                             (interlaced ? ", interlaced" : ""));
                std::vector<std::vector<std::uint32_t>> pixels(c.rows.size());
                std::transform(c.rows.begin(), c.rows.end(), pixels.begin(), coloursof);
                std::string file;
                if (f.infosize != 0) {
                    file = makecolourbitmap(c.width, pixels, f.depth, f.compression, f.masks,
                                            f.infosize);
                } else {
                    pngform png;
                    png.colourtype = f.colourtype;
                    png.depth = f.depth;
                    png.interlaced = interlaced;
                    std::vector<std::string> packed(pixels.size());
                    std::transform(pixels.begin(), pixels.end(), packed.begin(),
                                   [&](const std::vector<std::uint32_t> &row) {
                                       return colourrow(row, f.colourtype, f.depth);
                                   });
                    file = makepng(c.width, packed, png);
                }
                for (const auto &options : someforms) {
                    const pixelform form = formof(options);
                    EXPECT_EQ(convertbitmap(bitmap, true, form), convertbitmap(file, form));
                }
            }
        }
    }
}

// The palette made in the order colours first appear, and the colours of 16-bit
// samples and 5-bit channels, written out by hand.
TEST(readtruecolour, writesthepaletteofitscoloursbyhand)
{
    const std::vector<std::vector<std::uint32_t>> pixels = {coloursof("RGBRG"), coloursof("WWRBB"),
                                                            coloursof("GRWWR")};
    const std::string text = "#define WIDTH 5\n#define HEIGHT 3\nchar bitmap[] = {\n"
                             "0xfe,0xdf,0xec,0xcf,0xdd,0xef,0xcc,0xff,\n};\n";
    std::vector<std::string> packed(pixels.size());
    std::transform(pixels.begin(), pixels.end(), packed.begin(),
                   [](const std::vector<std::uint32_t> &row) { return colourrow(row, 2, 16); });
    pngform png;
    png.colourtype = 2;
    png.depth = 16;
    EXPECT_EQ(text, convertbitmap(makepng(5, packed, png)));
    EXPECT_EQ(text, convertbitmap(makecolourbitmap(5, pixels, 16)));
    EXPECT_EQ("#define WIDTH 5\n#define HEIGHT 3\nchar bitmap[] = {\n"
              "0x01,0x20,0x13,0x30,0x22,0x10,0x33,0x00,\n};\n"
              "char bitmap_palette[] = {\n"
              "0xff,0x00,0x00,0x00,0xff,0x00,0x00,0x00,\n"
              "0xff,0xff,0xff,0xff,0x00,0x00,0x00,0x00,\n"
              "0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,\n"
              "0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,\n"
              "0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,\n"
              "0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00,\n"
              "};\n",
              convertbitmap(makecolourbitmap(5, pixels, 24),
                            formof({{"palette", "rgb888"}, {"no-invert", ""}})));
}

// A colour beyond those that the bits hold is refused with the colour and where it
// stands; a transparent pixel, wherever it is, takes one of them.
TEST(readtruecolour, refusesmorecoloursthanthebitshold)
{
    std::vector<std::uint32_t> seventeen;
    for (std::uint32_t i = 0; i < 17; ++i)
        seventeen.push_back(opaque | (0x12ab34 + i));
    std::vector<std::uint32_t> withclear = seventeen;
    withclear.back() = 0; // transparent
    const std::vector<std::uint32_t> five(seventeen.begin(), seventeen.begin() + 5);
    std::vector<std::uint32_t> three(4, opaque);
    three[1] = opaque | white;
    three[3] = opaque | red;
    const struct {
        const char *name;
        std::vector<std::uint32_t> row;
        const char *bits;
        std::string refusal;
    } cases[] = {
        {"17 colours in 4 bits", seventeen, "4",
         "More than 16 colours: #12ab44 at 16,0 (--colour writes each pixel's colour)"},
        {"16 colours and a transparent pixel last", withclear, "4",
         "More than 16 colours: #12ab43 at 15,0 (--colour writes each pixel's colour)"},
        {"5 colours in 2 bits", five, "2",
         "More than 4 colours: #12ab38 at 4,0 (--colour writes each pixel's colour)"},
        {"3 colours in 1 bit, repeated", three, "1",
         "More than 2 colours: #ff0000 at 3,0 (--colour writes each pixel's colour)"},
    };
    const std::vector<std::uint32_t> masks = {0xff0000, 0xff00, 0xff, 0xff000000};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const pixelform form = formof({{"bits", c.bits}});
        pngform png;
        png.colourtype = 6;
        EXPECT_EQ(c.refusal, convertbitmap(makepng(static_cast<int>(c.row.size()),
                                                   {colourrow(c.row, 6, 8)}, png),
                                           form));
        EXPECT_EQ(c.refusal, convertbitmap(makecolourbitmap(static_cast<int>(c.row.size()), {c.row},
                                                            32, 6, masks),
                                           form));
    }
    // 256 colours and more fit grey levels, which need no palette.
    pngform png;
    png.colourtype = 2;
    EXPECT_EQ(0U,
              convertbitmap(makepng(17, {colourrow(seventeen, 2, 8)}, png), formof({{"grey", ""}}))
                  .find("#define WIDTH 17"));
}

// Floyd-Steinberg on a small flat grey, worked out by hand: 100 of 255 is 0 in 1 bit
// without it; with it, the error of each pixel lights the middle column.
TEST(readtruecolour, dithersgreylevelsbyhand)
{
    pngform png;
    png.colourtype = 0;
    const std::string grey(3, static_cast<char>(100));
    const std::string file = makepng(3, {grey, grey}, png);
    const std::string opening = "#define WIDTH 3\n#define HEIGHT 2\nchar bitmap[] = {\n";
    EXPECT_EQ(opening + "0x00,};\n",
              convertbitmap(file, formof({{"grey", ""}, {"bits", "1"}, {"no-invert", ""}})));
    EXPECT_EQ(opening + "0x48,};\n",
              convertbitmap(
                  file, formof({{"grey", ""}, {"bits", "1"}, {"no-invert", ""}, {"dither", ""}})));
    // The same grey as a palette bitmap's colour dithers the same.
    bitmapform bmp = ::formof(4);
    bmp.colours = std::vector<std::uint32_t>{0x646464};
    EXPECT_EQ(
        opening + "0x48,};\n",
        convertbitmap(makebitmap(3, {"000", "000"}, bmp),
                      formof({{"grey", ""}, {"bits", "1"}, {"no-invert", ""}, {"dither", ""}})));
}

// The chunks' places in a PNG file: where each starts, and the file's end.
std::vector<std::size_t> chunkstarts(const std::string &png)
{
    std::vector<std::size_t> starts;
    for (std::size_t at = 8; at < png.size();) {
        starts.push_back(at);
        const std::string length = png.substr(at, 4);
        at += 12 + (static_cast<std::size_t>(static_cast<unsigned char>(length[2])) << 8 |
                    static_cast<unsigned char>(length[3]));
    }
    return starts;
}

// file with the byte at at flipped.
std::string flipped(std::string file, std::size_t at)
{
    file[at] = static_cast<char>(file[at] ^ 0x40);
    return file;
}

// A broken PNG file is refused in one line naming the fault, from a file and from a
// pipe: cut anywhere, a bad checksum in any chunk, a bad signature, sizes out of
// bounds, a broken stream.
TEST(readpng, refusesabrokenfileinoneline)
{
    pngform png;
    png.palette = std::vector<std::uint32_t>{black, white};
    png.before = pngchunk("tEXt", std::string("Title\0heart", 11));
    const std::string good = makepng(3, {indexrow("010", 8), indexrow("101", 8)}, png);
    ASSERT_EQ(0U, convertbitmap(good).find("#define WIDTH 3"));
    const std::vector<std::size_t> starts = chunkstarts(good);
    ASSERT_EQ(5U, starts.size()); // IHDR, tEXt, PLTE, IDAT, IEND
    for (std::size_t cut = 1; cut < good.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        EXPECT_EQ("Incomplete PNG file", convertbitmap(good.substr(0, cut)));
    }
    for (std::size_t chunk = 0; chunk < starts.size(); ++chunk) {
        SCOPED_TRACE("checksum of chunk " + std::to_string(chunk));
        std::string bad = good;
        const std::size_t end = chunk + 1 < starts.size() ? starts[chunk + 1] : good.size();
        bad[end - 1] = static_cast<char>(bad[end - 1] ^ 1);
        EXPECT_EQ("Broken PNG file: invalid chunk checksum", convertbitmap(bad));
    }
    const auto withheader = [](std::uint32_t width, int depth, int colourtype) {
        std::string header = bigendian(width) + bigendian(1);
        header += static_cast<char>(depth);
        header += static_cast<char>(colourtype);
        header += std::string(3, '\0');
        return "\x89PNG\r\n\x1a\n" + pngchunk("IHDR", header) +
               pngchunk("IDAT", zlibstored(std::string(1 + width, '\0'))) + pngchunk("IEND", "");
    };
    std::string badstream = good;
    badstream[starts[3] + 8] = 0x79; // the zlib header's check fails
    const struct {
        const char *name;
        std::string file;
        std::string refusal;
    } cases[] = {
        {"a bad signature", "\x89PNG\r\n\x1b\n" + good.substr(8),
         "Broken PNG file: invalid signature"},
        {"width 0", withheader(0, 8, 0), "Broken PNG file: invalid image width"},
        {"depth 3", withheader(1, 3, 0), "Broken PNG file: invalid bit depth"},
        {"colour type 5", withheader(1, 8, 5), "Broken PNG file: invalid color type"},
        {"wider than 2^22", withheader(std::uint32_t{1} << 23, 8, 0), "Unsupported bitmap size"},
        {"a broken stream", badstream, "Broken PNG file: IDAT stream error"},
        {"no palette", makepng(1, {std::string(1, '\0')}, pngform{}),
         "Broken PNG file: missing PLTE for indexed image"},
        {"a byte of the width damaged", flipped(withheader(1, 8, 0), 16),
         "Broken PNG file: invalid chunk checksum"},
        {"a byte of the palette damaged", flipped(good, starts[2] + 8),
         "Broken PNG file: invalid chunk checksum"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.refusal, convertbitmap(c.file));
    }
}

// Chunks that nibdump doesn't use neither refuse a file nor take memory, however many
// or large they are, nor are their values judged; their checksums still count.
TEST(readpng, skipschunksitdoesntuse)
{
    pngform png;
    png.palette = std::vector<std::uint32_t>{black, white};
    const std::vector<std::string> rows = {indexrow("010", 8), indexrow("101", 8)};
    const std::string want =
        "#define WIDTH 3\n#define HEIGHT 2\nchar bitmap[] = {\n0xfe,0xfe,0xfe,};\n";
    ASSERT_EQ(want, convertbitmap(makepng(3, rows, png)));
    std::string manytexts;
    for (int i = 0; i < 1001; ++i)
        manytexts += pngchunk("tEXt", "Comment" + std::string(1, '\0') + std::to_string(i));
    const struct {
        const char *name;
        std::string before;
    } cases[] = {
        {"1,001 tEXt chunks", manytexts},
        {"an iCCP profile that doesn't inflate",
         pngchunk("iCCP", std::string("icc\0\0\xff\xff", 7))},
        {"a gAMA of 0", pngchunk("gAMA", bigendian(0))},
        {"a chunk of a type not known", pngchunk("abCd", "anything")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        png.before = c.before;
        EXPECT_EQ(want, convertbitmap(makepng(3, rows, png)));
    }
    // 20 MiB of text: from a file and from a pipe, in the programs' blocks.
    png.before = pngchunk("zTXt", "Comment" + std::string(std::size_t{20} << 20, '\0'));
    const std::string large = makepng(3, rows, png);
    EXPECT_EQ(want, convertbitmap(large, true, bytesource::defaultblocksize, textblocksize));
    EXPECT_EQ(want, convertbitmap(large, false, bytesource::defaultblocksize, textblocksize));
    // What a pipe's first reading keeps for the second: the file less the chunk.
    const std::vector<unsigned char> whole(large.begin(), large.end());
    memorybytes file(whole);
    std::vector<unsigned char> kept;
    pngchunks chunks(file, false, &kept);
    std::vector<unsigned char> read(large.size() - png.before.size());
    EXPECT_TRUE(chunks.read(read.data(), read.size()));
    EXPECT_EQ(makepng(3, rows, pngform{8, 3, false, png.palette, "", ""}),
              std::string(kept.begin(), kept.end()));
    EXPECT_FALSE(chunks.read(read.data(), 1));
}

// A palette or grey file's tRNS makes its pixels transparent where the form uses
// colours, as an RGBA file's alpha does; indices written as they stand stay so. The
// picture: transparent, white, black; white, transparent, transparent.
TEST(readpng, transparencyofpaletteandgreyfilesasofalpha)
{
    const std::uint32_t clear = 0x808080; // the transparent pixels' colour, alpha 0
    pngform rgba{8, 6, false, {}, "", ""};
    const std::string asrgba = makepng(3,
                                       {colourrow({clear, opaque | white, opaque}, 6, 8),
                                        colourrow({opaque | white, clear, clear}, 6, 8)},
                                       rgba);
    pngform palette{8, 3, false, {clear, white, black}, "", pngchunk("tRNS", std::string(1, '\0'))};
    const std::string aspalette = makepng(3, {indexrow("012", 8), indexrow("100", 8)}, palette);
    pngform grey{8, 0, false, {}, "", pngchunk("tRNS", std::string("\0\x80", 2))};
    const std::string asgrey =
        makepng(3, {std::string("\x80\xff\x00", 3), std::string("\xff\x80\x80", 3)}, grey);
    // On a page-buffer display, lit where white: columns of two rows, top row lowest.
    EXPECT_EQ("#define WIDTH 3\n#define HEIGHT 2\nchar bitmap[] = {\n0x02,0x01,0x00,};\n",
              convertbitmap(aspalette, formof({{"for", "ssd1306"}})));
    const std::vector<std::vector<std::pair<std::string, std::string>>> colourforms = {
        {{"for", "ssd1306"}},
        {{"for", "adafruit-gfx"}},
        {{"for", "xbm"}},
        {{"for", "epaper"}},
        {{"for", "epaper-4grey"}},
        {{"for", "lvgl-i2"}},
        {{"for", "lvgl-i8"}},
        {{"for", "gba-4bpp"}},
        {{"grey", ""}},
        {{"palette", "rgb888"}},
        {{"grey", ""}, {"bits", "1"}, {"dither", ""}},
    };
    for (const auto &options : colourforms) {
        SCOPED_TRACE(options[0].first + "=" + options[0].second);
        const std::string want = convertbitmap(asrgba, formof(options));
        EXPECT_EQ(want, convertbitmap(aspalette, formof(options)));
        EXPECT_EQ(want, convertbitmap(asgrey, formof(options)));
    }
    // Indices as they stand: the file's own.
    EXPECT_EQ(
        "#define WIDTH 3\n#define HEIGHT 2\nchar bitmap[] = {\n0x00,0x01,0x02,0x01,0x00,0x00,};\n",
        convertbitmap(aspalette, formof({{"bits", "8"}, {"no-invert", ""}})));
}

// A grey file's samples are indices; one that doesn't fit the bits is refused with
// what to do: 8-bit line art of black and white, in 1 bit.
TEST(readpng, saysthatgreywritesgreylevels)
{
    pngform grey{8, 0, false, {}, "", ""};
    const std::string lineart =
        makepng(3, {std::string("\0\xff\0", 3), std::string("\xff\0\0", 3)}, grey);
    EXPECT_EQ("More than 2 colours: grey level 255 at 1,0 (--grey writes grey levels)",
              convertbitmap(lineart, formof({{"bits", "1"}})));
    EXPECT_EQ("#define WIDTH 3\n#define HEIGHT 2\nchar bitmap[] = {\n0x50,};\n",
              convertbitmap(lineart, formof({{"bits", "1"}, {"grey", ""}, {"no-invert", ""}})));
}

} // namespace
