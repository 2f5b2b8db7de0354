// nibdump tests: LVGL image descriptors built by the C and the C++ compiler against a
// header that lays out LVGL 8's and LVGL 9's descriptors as LVGL documents them, and
// their fields read back by the compiled program.
#include "programrun.h"
#include "testpng.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The structures and names that the descriptors use, as LVGL's headers have them.
const std::string lvglheader =
    "#ifndef LVGL_H\n"
    "#define LVGL_H\n"
    "#include <stdint.h>\n"
    "#define LV_IMAGE_HEADER_MAGIC 0x19\n"
    "enum { LV_COLOR_FORMAT_L8 = 0x06, LV_COLOR_FORMAT_I1 = 0x07, LV_COLOR_FORMAT_I2 = 0x08,\n"
    "       LV_COLOR_FORMAT_I4 = 0x09, LV_COLOR_FORMAT_I8 = 0x0A, LV_COLOR_FORMAT_A1 = 0x0B,\n"
    "       LV_COLOR_FORMAT_A2 = 0x0C, LV_COLOR_FORMAT_A4 = 0x0D, LV_COLOR_FORMAT_A8 = 0x0E,\n"
    "       LV_COLOR_FORMAT_RGB888 = 0x0F, LV_COLOR_FORMAT_ARGB8888 = 0x10,\n"
    "       LV_COLOR_FORMAT_RGB565 = 0x12, LV_COLOR_FORMAT_RGB565A8 = 0x14,\n"
    "       LV_COLOR_FORMAT_RGB565_SWAPPED = 0x1B };\n"
    "typedef struct {\n"
    "    uint32_t magic : 8; uint32_t cf : 8; uint32_t flags : 16;\n"
    "    uint32_t w : 16; uint32_t h : 16; uint32_t stride : 16; uint32_t reserved_2 : 16;\n"
    "} lv_image_header_t;\n"
    "typedef struct {\n"
    "    lv_image_header_t header; uint32_t data_size; const uint8_t *data;\n"
    "    const void *reserved;\n"
    "} lv_image_dsc_t;\n"
    "enum { LV_IMG_CF_TRUE_COLOR = 4, LV_IMG_CF_TRUE_COLOR_ALPHA = 5,\n"
    "       LV_IMG_CF_INDEXED_1BIT = 7, LV_IMG_CF_INDEXED_2BIT = 8, LV_IMG_CF_INDEXED_4BIT = 9,\n"
    "       LV_IMG_CF_INDEXED_8BIT = 10, LV_IMG_CF_ALPHA_1BIT = 11, LV_IMG_CF_ALPHA_2BIT = 12,\n"
    "       LV_IMG_CF_ALPHA_4BIT = 13, LV_IMG_CF_ALPHA_8BIT = 14 };\n"
    "typedef struct {\n"
    "    uint32_t cf : 5; uint32_t always_zero : 3; uint32_t reserved : 2;\n"
    "    uint32_t w : 11; uint32_t h : 11;\n"
    "} lv_img_header_t;\n"
    "typedef struct {\n"
    "    lv_img_header_t header; uint32_t data_size; const uint8_t *data;\n"
    "} lv_img_dsc_t;\n"
    "#endif\n";

// Prints each descriptor's fields, and whether its data are its picture's array.
const std::string printfile =
    "#include <stdio.h>\n"
    "#include \"logo.h\"\n"
    "#include \"glow.h\"\n"
    "#include \"mask.h\"\n"
    "#include \"fade.h\"\n"
    "#include \"icon.h\"\n"
    "#include \"dots.h\"\n"
    "#include \"walk.h\"\n"
    "#include \"run.h\"\n"
    "static void animate(const void **frames, unsigned count)\n"
    "{\n"
    "    printf(\"%u frames from %s\\n\", count, frames[0] == (const void *)&walk_0 ? \"0\" : "
    "\"?\");\n"
    "}\n"
    "static void nine(const char *name, const lv_image_dsc_t *image, const uint8_t *map)\n"
    "{\n"
    "    printf(\"%s: magic %02x, cf %02x, %u x %u, stride %u, %u bytes%s, first %02x\\n\",\n"
    "           name, (unsigned)image->header.magic, (unsigned)image->header.cf,\n"
    "           (unsigned)image->header.w, (unsigned)image->header.h,\n"
    "           (unsigned)image->header.stride, (unsigned)image->data_size,\n"
    "           image->data == map ? \"\" : \" elsewhere\", (unsigned)image->data[0]);\n"
    "}\n"
    "static void eight(const char *name, const lv_img_dsc_t *image, const uint8_t *map)\n"
    "{\n"
    "    printf(\"%s: cf %u, %u x %u, %u bytes%s, last %02x\\n\", name,\n"
    "           (unsigned)image->header.cf, (unsigned)image->header.w,\n"
    "           (unsigned)image->header.h, (unsigned)image->data_size,\n"
    "           image->data == map ? \"\" : \" elsewhere\",\n"
    "           (unsigned)image->data[image->data_size - 1]);\n"
    "}\n"
    "int main(void)\n"
    "{\n"
    "    nine(\"logo\", &logo, logo_map);\n"
    "    nine(\"glow\", &glow, glow_map);\n"
    "    nine(\"mask\", &mask, mask_map);\n"
    "    nine(\"fade\", &fade, fade_map);\n"
    "    eight(\"icon\", &icon, icon_map);\n"
    "    eight(\"dots\", &dots, dots_map);\n"
    "    nine(\"walk 0\", walk_frames[0], walk_map[0]);\n"
    "    nine(\"walk 1\", walk_frames[1], walk_map[1]);\n"
    "    nine(\"walk 2\", walk_frames[2], walk_map[2]);\n"
    "    eight(\"run 1\", run_frames[1], run_map[1]);\n"
    "    animate((const void **)walk_frames, WALK_FRAMES);\n"
    "    return 0;\n"
    "}\n";

TEST(descriptors, buildasCandCxxandholdtheirfields)
{
    if (std::string(C_COMPILER).empty() || std::string(CXX_COMPILER).empty())
        GTEST_SKIP() << "no C or C++ compiler here";
    // 3 x 2: red, green, half-transparent blue; white, invisible, 0x12abff.
    pngform form;
    form.colourtype = 6;
    const std::string picture = makepng(3,
                                        {colourrow({0xffff0000, 0xff00ff00, 0x800000ff}, 6, 8),
                                         colourrow({0xffffffff, 0x00123456, 0xff12abff}, 6, 8)},
                                        form);
    pngform indexed;
    indexed.palette = {0x000000, 0xffffff};
    const std::string dots = makepng(5, {indexrow("01010", 8), indexrow("10101", 8)}, indexed);
    const fs::path folder = programrun::freshfolder(SCRATCH_FOLDER);
    programrun::writefile(folder / "picture.png", picture);
    programrun::writefile(folder / "dots.png", dots);
    programrun::writefile(folder / "lvgl.h", lvglheader);
    programrun::writefile(folder / "print.c", printfile);
    const std::vector<std::vector<std::string>> runs = {
        {"--for=lvgl9-rgb565a8", "-n", "logo", "picture.png", "-o", "logo.h"},
        {"--for=lvgl9-argb8888", "-n", "glow", "picture.png", "-o", "glow.h"},
        {"--alpha=8", "--descriptor=lvgl9", "-n", "mask", "picture.png", "-o", "mask.h"},
        {"--for=lvgl9-a4", "-n", "fade", "picture.png", "-o", "fade.h"},
        {"--for=lvgl8-rgb565-alpha", "-n", "icon", "picture.png", "-o", "icon.h"},
        {"--for=lvgl-i1", "--descriptor=lvgl8", "-n", "dots", "dots.png", "-o", "dots.h"},
        {"--for=lvgl9-rgb565", "--frames=1x2", "-n", "walk", "picture.png", "-o", "walk.h"},
        {"--for=lvgl8-rgb565", "--frames=3x1", "-n", "run", "picture.png", "-o", "run.h"},
    };
    for (const std::vector<std::string> &run : runs) {
        const programrun::commandresult made = programrun::runcommand(NIBDUMP_PROGRAM, folder, run);
        ASSERT_EQ(0, made.status) << made.errors;
    }
    // LVGL 9's descriptors leave their reserved fields out, as its versions differ there.
    const std::string flags = " -Wall -Wextra -Wno-missing-field-initializers -Werror";
    const std::string expected =
        // 12 bytes of RGB565, low byte first, then 6 of alpha
        "logo: magic 19, cf 14, 3 x 2, stride 6, 18 bytes, first 00\n"
        // blue, green, red, alpha: red's blue byte first
        "glow: magic 19, cf 10, 3 x 2, stride 12, 24 bytes, first 00\n"
        "mask: magic 19, cf 0e, 3 x 2, stride 3, 6 bytes, first ff\n"
        // alpha levels of 4 bits, a row on 2 bytes: ff 80, f0 f0
        "fade: magic 19, cf 0d, 3 x 2, stride 2, 4 bytes, first ff\n"
        // each pixel's 2 bytes and its alpha: 0x12abff's alpha last
        "icon: cf 5, 3 x 2, 18 bytes, last ff\n"
        // a palette of 2 colours, 4 bytes each, then 2 rows of 1 byte: 10101000
        "dots: cf 7, 5 x 2, 10 bytes, last a8\n"
        // a frame a column: red over white, green over black, half blue over 0x12abff;
        // each frame's descriptor of its own data, low byte first
        "walk 0: magic 19, cf 12, 1 x 2, stride 2, 4 bytes, first 00\n"
        "walk 1: magic 19, cf 12, 1 x 2, stride 2, 4 bytes, first e0\n"
        "walk 2: magic 19, cf 12, 1 x 2, stride 2, 4 bytes, first 10\n"
        // a frame a row: the second ends with 0x12abff's 155f
        "run 1: cf 4, 3 x 1, 6 bytes, last 15\n"
        "3 frames from 0\n";
    for (const std::string &build :
         {"'" C_COMPILER "' -std=c99 -pedantic-errors" + flags + " -x c print.c",
          "'" CXX_COMPILER "' -std=c++11 -pedantic-errors" + flags + " -x c++ print.c"}) {
        SCOPED_TRACE(build);
        const std::string command =
            "cd '" + folder.string() + "' && " + build + " -o print && ./print > printed";
        ASSERT_EQ(0, std::system(command.c_str())) << command;
        EXPECT_EQ(expected, programrun::readfile(folder / "printed"));
    }
}

} // namespace
