// nibdump tests: GIF files built here, each image drawn on the canvas as browsers show
// it, written out by hand; a single image's indices as a palette bitmap's; files cut
// short and broken.
#include "nibdump/testdump.h"
#include "testgif.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Black, red, green, blue.
const std::vector<std::uint32_t> fourcolours = {0x000000, 0xff0000, 0x00ff00, 0x0000ff};

// A 3 x 2 animation of four images: the whole screen (kept); green over its lower
// right two pixels (cleared to transparent once shown); yellow from a table of its own
// at its top left (the screen as it was before once shown); a column at its right
// whose top pixel is transparent. Shown 10, 20, 0 and 50 hundredths of a second,
// played for ever.
std::string animation()
{
    gifpicture whole = placedimage(0, 0, 3, 2, "012301");
    whole.disposal = 1;
    whole.delay = 10;
    gifpicture corner = placedimage(1, 1, 2, 1, "22");
    corner.disposal = 2;
    corner.delay = 20;
    gifpicture yellow = placedimage(0, 0, 1, 1, "1");
    yellow.colours = {0xffffff, 0xffff00};
    yellow.disposal = 3;
    gifpicture column = placedimage(2, 0, 1, 2, "02");
    column.transparent = 0;
    column.delay = 50;
    return makegif(3, 2, fourcolours, {whole, corner, yellow, column}, 0);
}

} // namespace

TEST(readgif, drawseachimageonthecanvasasbrowsersshowit)
{
    // RGB332: black 00, red e0, green 1c, blue 03, yellow fc; transparent pixels the
    // background's black, their alpha 0.
    expectdumped("#define WIDTH 3\n#define HEIGHT 2\n#define FRAMES 4\n"
                 "char bitmap[FRAMES][6] = {\n"
                 "{\n0x00,0xe0,0x1c,0x03,0x00,0xe0,},\n"
                 "{\n0x00,0xe0,0x1c,0x03,0x1c,0x1c,},\n"
                 "{\n0xfc,0xe0,0x1c,0x03,0x00,0x00,},\n"
                 "{\n0x00,0xe0,0x1c,0x03,0x00,0x1c,},\n};\n"
                 "char bitmap_alpha[FRAMES][2] = {\n"
                 "{\n0xe0,0xe0,},\n{\n0xe0,0xe0,},\n{\n0xe0,0x80,},\n{\n0xe0,0xa0,},\n};\n"
                 "#define LOOPS 0\n"
                 "unsigned short bitmap_delays[FRAMES] = {\n100,200,0,500,};\n",
                 animation(), {{"colour", "rgb332"}, {"alpha", "1"}});
}

TEST(readgif, ananimationsharesonepaletteoffirstappearance)
{
    // Transparent first, as entry 0; then black, red, green, blue, yellow.
    expectdumped("#define ANIM_WIDTH 3\n#define ANIM_HEIGHT 2\n#define ANIM_FRAMES 4\n"
                 "char anim[ANIM_FRAMES][3] = {\n"
                 "{\n0x12,0x34,0x12,},\n{\n0x12,0x34,0x33,},\n{\n0x52,0x34,0x00,},\n"
                 "{\n0x12,0x34,0x03,},\n};\n"
                 "#define ANIM_LOOPS 0\n"
                 "unsigned short anim_delays[ANIM_FRAMES] = {\n100,200,0,500,};\n",
                 animation(), {{"no-invert", ""}, {"name", "anim"}});
}

TEST(readgif, cutseachframeintocellsandturnsthem)
{
    // Each 3 x 2 frame cut into 1 x 2 columns, each cell shown as long as its frame.
    // Played once where the file has no loop count.
    gifpicture first = placedimage(0, 0, 3, 2, "012301");
    gifpicture second = placedimage(0, 0, 3, 2, "333000");
    first.delay = 5;
    second.delay = 7;
    const std::string gif = makegif(3, 2, fourcolours, {first, second});
    // First seen: black 0, blue 1, red 2, green 3.
    expectdumped("#define WIDTH 1\n#define HEIGHT 2\n#define FRAMES 6\nchar bitmap[FRAMES][1] = {\n"
                 "{\n0x10,},\n{\n0x80,},\n{\n0xe0,},\n{\n0x40,},\n{\n0x40,},\n{\n0x40,},\n};\n"
                 "#define LOOPS 1\n"
                 "unsigned short bitmap_delays[FRAMES] = {\n50,50,50,70,70,70,};\n",
                 gif, {{"bits", "2"}, {"no-invert", ""}, {"frames", "1x2"}});
    // Turned: KRG/BKR becomes BK/KR/RG, BBB/KKK becomes KB/KB/KB; first seen: blue 0,
    // black 1, red 2, green 3.
    expectdumped("#define WIDTH 2\n#define HEIGHT 3\n#define FRAMES 2\nchar bitmap[FRAMES][2] = {\n"
                 "{\n0x16,0xb0,},\n{\n0x44,0x40,},\n};\n"
                 "#define LOOPS 1\n"
                 "unsigned short bitmap_delays[FRAMES] = {\n50,70,};\n",
                 gif, {{"bits", "2"}, {"no-invert", ""}, {"rotate", "90"}});
}

TEST(readgif, asingleimagewithonetablegivesitsindices)
{
    // The same text as a palette bitmap of those indices and colours: 4-bit inverted.
    gifpicture whole = placedimage(0, 0, 3, 2, "012301");
    const std::string indexed = "#define WIDTH 3\n#define HEIGHT 2\nchar bitmap[] = {\n"
                                "0xfe,0xdc,0xfe,};\n";
    expectdumped(indexed, makegif(3, 2, fourcolours, {whole}), {});
    whole.control = false; // no extension at all
    expectdumped(indexed, makegif(3, 2, fourcolours, {whole}), {});
    // Its table of its own, none on the screen.
    whole.colours = fourcolours;
    expectdumped(indexed, makegif(3, 2, {}, {whole}), {});
    // Two tables: colours, through the palette of first appearance.
    whole.colours = {0xffffff, 0x000000, 0xff0000, 0x00ff00};
    expectdumped("#define WIDTH 3\n#define HEIGHT 2\nchar bitmap[] = {\n0x01,0x23,0x01,};\n",
                 makegif(3, 2, fourcolours, {whole}), {{"no-invert", ""}});
    // An index that needs more bits than the form's, as a bitmap's would be refused.
    whole.colours.clear();
    expectdumped("More than 2 colours: index 2 at 2,0", makegif(3, 2, fourcolours, {whole}),
                 {{"bits", "1"}});
}

TEST(readgif, aninterlacedimageisdrawninitsrows)
{
    // Rows 0 to 9 of indices 0 to 9, stored in the passes' order 0 8, 4, 2 6, 1 3 5 7 9.
    gifpicture column = placedimage(0, 0, 1, 10, "0123456789");
    column.interlaced = true;
    std::vector<std::uint32_t> greys;
    for (std::uint32_t i = 0; i < 10; ++i)
        greys.push_back(i * 0x111111);
    expectdumped("#define WIDTH 1\n#define HEIGHT 10\nchar bitmap[] = {\n"
                 "0x01,0x23,0x45,0x67,0x89,};\n",
                 makegif(1, 10, greys, {column}), {{"no-invert", ""}});
}

// An image that lies wholly off the screen draws nothing, and restoring what it drew
// on restores nothing: the frame after it is the one before.
TEST(readgif, drawsnothingofanimageoffthescreen)
{
    gifpicture whole = placedimage(0, 0, 4, 4, "0123012301230123");
    whole.disposal = 1;
    gifpicture outside = placedimage(10, 0, 1, 1, "1");
    outside.disposal = 3;
    const std::string frame = "{\n0x00,0xe0,0x1c,0x03,0x00,0xe0,0x1c,0x03,\n"
                              "0x00,0xe0,0x1c,0x03,0x00,0xe0,0x1c,0x03,\n},\n";
    expectdumped("#define WIDTH 4\n#define HEIGHT 4\n#define FRAMES 3\n"
                 "char bitmap[FRAMES][16] = {\n" +
                     frame + frame + frame +
                     "};\n"
                     "#define LOOPS 1\n"
                     "unsigned short bitmap_delays[FRAMES] = {\n0,0,0,};\n",
                 makegif(4, 4, fourcolours, {whole, outside, placedimage(10, 10, 2, 1, "33")}),
                 {{"colour", "rgb332"}});
}

TEST(readgif, refusesfilescutshortorbroken)
{
    const std::string gif = animation();
    // From the fourth byte on: a cut inside the signature is read as a GIF file too.
    for (std::size_t cut = 1; cut < gif.size(); ++cut) {
        SCOPED_TRACE(cut);
        const std::string part = gif.substr(0, cut);
        EXPECT_EQ("Incomplete GIF file", dumped(part, {{"colour", "rgb565"}}));
        EXPECT_EQ("Incomplete GIF file", dumped(part, {{"colour", "rgb565"}}, true));
        EXPECT_EQ("Incomplete GIF file", dumped(part, {}, false, false));
    }
    std::string wrongrecord = gif;
    wrongrecord.back() = '\x00';
    expectdumped("Broken GIF file: Wrong record type detected", wrongrecord, {});
    // The screen's description, and no image.
    expectdumped("Broken GIF file: no image", makegif(3, 2, fourcolours, {}), {});
    // 65535 x 65535 colours would take 16 GiB.
    expectdumped("Unsupported bitmap size", makegif(65535, 65535, fourcolours, {}), {});
}
