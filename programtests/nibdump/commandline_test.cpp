// nibdump tests: the built program run from its command line, as scripts and builds
// run it.
#include "programrun.h"
#include "testbitmap.h"
#include "testgif.h"
#include "testpng.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

using programrun::readfile;
using programrun::textmode;
using programrun::writefile;

// The path comes from a macro set at compile time. interruptedrun passes it to execv after
// changing into the scratch folder, so a relative path would be looked up from there.
const std::string program = NIBDUMP_PROGRAM;

// The picture of the worked example, 5 x 4, and its text in the platform's text mode.
const std::string picture = makebitmap(5, {"01234", "56789", "abcde", "f0123"});
// The 20 pixels pack two to a byte straight across row ends, so the text has 10 bytes. Indices 0
// and 1 make 0x01, inverted to 0xfe; the last pixel of the first row, 4, shares a byte with the
// first of the second, 5, and gives 0xba.
const std::string picturetext = textmode("#define WIDTH 5\n"
                                         "#define HEIGHT 4\n"
                                         "char bitmap[] = {\n"
                                         "0xfe,0xdc,0xba,0x98,0x76,0x54,0x32,0x10,\n"
                                         "0xfe,0xdc,};\n");
// Marks a file that a run must leave alone. A refused run is checked by finding these exact bytes
// still in old.h.
const std::string old = "yesterday's text\n";

// The picture's text named and typed, and the text of two pictures, picture.bmp and
// -x.bmp, in one.
const std::string namedtext = textmode("#define HEART_WIDTH 5\n"
                                       "#define HEART_HEIGHT 4\n"
                                       "static const unsigned char heart[] = {\n"
                                       "0xfe,0xdc,0xba,0x98,0x76,0x54,0x32,0x10,\n"
                                       "0xfe,0xdc,};\n");
// The array is named after its file, with a character that can't stand in a name turned into '_':
// -x.bmp gives _x and the macros _X_WIDTH and _X_HEIGHT. An empty line parts the two pictures.
const std::string twotext = textmode("#define PICTURE_WIDTH 5\n"
                                     "#define PICTURE_HEIGHT 4\n"
                                     "const char picture[] = {\n"
                                     "0xfe,0xdc,0xba,0x98,0x76,0x54,0x32,0x10,\n"
                                     "0xfe,0xdc,};\n"
                                     "\n"
                                     "#define _X_WIDTH 5\n"
                                     "#define _X_HEIGHT 4\n"
                                     "const char _x[] = {\n"
                                     "0xfe,0xdc,0xba,0x98,0x76,0x54,0x32,0x10,\n"
                                     "0xfe,0xdc,};\n");

// The picture in 8-bit pixels, each its palette index, named; and a picture of two
// colours in pages, inverted, alone and with a second.
const std::string eightbittext = textmode("#define HEART_WIDTH 5\n"
                                          "#define HEART_HEIGHT 4\n"
                                          "char heart[] = {\n"
                                          "0x00,0x01,0x02,0x03,0x04,0x05,0x06,0x07,\n"
                                          "0x08,0x09,0x0a,0x0b,0x0c,0x0d,0x0e,0x0f,\n"
                                          "0x00,0x01,0x02,0x03,};\n");
// Small enough to work out by hand. As a page, a column becomes one byte with its top pixel in bit
// 0: the columns 1 over 0, 0 over 1 and 1 over 1 give 0x01, 0x02 and 0x03, inverted to 0xfe, 0xfd
// and 0xfc.
const std::string twocolours = makebitmap(3, {"101", "011"}, formof(1));
// One row fills just bit 0 of a page's byte. The seven bits below it count as 0 and are inverted
// too, so the pixels 1 and 0 come out as 0xfe and 0xff.
const std::string dots = makebitmap(2, {"10"}, formof(1));
// The second picture starts a new byte and a new array; nothing of the first one's page carries
// over. Both names come from the file names.
const std::string twopagestext = textmode("#define TWOCOLOURS_WIDTH 3\n"
                                          "#define TWOCOLOURS_HEIGHT 2\n"
                                          "char twocolours[] = {\n"
                                          "0xfe,0xfd,0xfc,};\n"
                                          "\n"
                                          "#define DOTS_WIDTH 2\n"
                                          "#define DOTS_HEIGHT 1\n"
                                          "char dots[] = {\n"
                                          "0xfe,0xff,};\n");
// The same three bytes as the first array of twopagestext, under the plain names that a single
// picture gets when no --name is given, whether it is read from a file or from standard input.
const std::string pagestext = textmode("#define WIDTH 3\n"
                                       "#define HEIGHT 2\n"
                                       "char bitmap[] = {\n"
                                       "0xfe,0xfd,0xfc,};\n");

// The targets' table.
const std::string targetlist =
    "Targets of --for=TARGET: the options that each one's drawing call needs,\n"
    "and what it serves.\n"
    "\n"
    "  ssd1306       --bits=1 --pages --grey --no-invert\n"
    "                SSD1306, SH1106, ST7565 and like controllers' page buffers: lit\n"
    "                where the picture is light\n"
    "\n"
    "  adafruit-gfx  --bits=1 --row-aligned --grey --no-invert\n"
    "                Adafruit GFX and u8g2 drawBitmap: set where light\n"
    "\n"
    "  xbm           --bits=1 --row-aligned --lsb-first --grey\n"
    "                u8g2 drawXBM, Adafruit GFX drawXBitmap: set where dark, as in\n"
    "                XBM files\n"
    "\n"
    "  epaper        --bits=1 --row-aligned --grey --no-invert\n"
    "                1-bit e-paper buffers: 1 white, 0 black\n"
    "\n"
    "  epaper-4grey  --bits=2 --row-aligned --grey --no-invert\n"
    "                4-grey e-paper: 00 black, 01 dark grey, 10 light grey, 11 white\n"
    "\n"
    "  arduboy       --bits=1 --pages --grey --no-invert --size-first\n"
    "                Arduboy2 Sprites::drawOverwrite(x, y, NAME, frame): the width\n"
    "                and height, then each frame's pages\n"
    "\n"
    "  lvgl-i1       --bits=1 --row-aligned --no-invert --palette=bgra8888\n"
    "                --palette-first\n"
    "                LVGL indexed images of 2 colours: the array is the image\n"
    "                descriptor's data\n"
    "\n"
    "  lvgl-i2       --bits=2 --row-aligned --no-invert --palette=bgra8888\n"
    "                --palette-first\n"
    "                LVGL indexed images of 4 colours: the array is the image\n"
    "                descriptor's data\n"
    "\n"
    "  lvgl-i4       --bits=4 --row-aligned --no-invert --palette=bgra8888\n"
    "                --palette-first\n"
    "                LVGL indexed images of 16 colours: the array is the image\n"
    "                descriptor's data\n"
    "\n"
    "  lvgl-i8       --bits=8 --row-aligned --no-invert --palette=bgra8888\n"
    "                --palette-first\n"
    "                LVGL indexed images of 256 colours: the array is the image\n"
    "                descriptor's data\n"
    "\n"
    "  gba-4bpp      --bits=4 --tiles=8x8 --lsb-first --no-invert --palette=bgr555\n"
    "                GBA and NDS 16-colour tiles and their palette\n"
    "\n"
    "  gba-8bpp      --bits=8 --tiles=8x8 --no-invert --palette=bgr555\n"
    "                GBA and NDS 256-colour tiles and their palette\n"
    "\n"
    "  tft-espi      --colour=rgb565\n"
    "                TFT_eSPI: tft.setSwapBytes(true); tft.pushImage(x, y, w, h,\n"
    "                NAME); with --alpha=1, pushMaskedImage takes NAME_alpha as its\n"
    "                mask\n"
    "\n"
    "  adafruit-gfx-rgb\n"
    "                --colour=rgb565\n"
    "                Adafruit GFX drawRGBBitmap(x, y, NAME, w, h), Arduino_GFX\n"
    "                draw16bitRGBBitmap; with --alpha=1, NAME_alpha is\n"
    "                drawRGBBitmap's mask\n"
    "\n"
    "  gba-mode3     --colour=bgr555\n"
    "                GBA bitmap mode 3: 15-bit colours copied to VRAM\n"
    "\n"
    "  lvgl9-rgb565  --colour=rgb565 --descriptor=lvgl9\n"
    "                LVGL 9 RGB565 images: lv_image_set_src(img, &NAME)\n"
    "\n"
    "  lvgl9-rgb565a8\n"
    "                --colour=rgb565 --alpha=8 --alpha-after --descriptor=lvgl9\n"
    "                LVGL 9 RGB565A8 images, their alpha after the colours:\n"
    "                lv_image_set_src(img, &NAME)\n"
    "\n"
    "  lvgl9-argb8888\n"
    "                --colour=bgra8888 --descriptor=lvgl9\n"
    "                LVGL 9 ARGB8888 images: lv_image_set_src(img, &NAME)\n"
    "\n"
    "  lvgl9-i1      --bits=1 --row-aligned --no-invert --palette=bgra8888\n"
    "                --palette-first --descriptor=lvgl9\n"
    "                LVGL 9 indexed images of 2 colours: lv_image_set_src(img, &NAME)\n"
    "\n"
    "  lvgl9-i2      --bits=2 --row-aligned --no-invert --palette=bgra8888\n"
    "                --palette-first --descriptor=lvgl9\n"
    "                LVGL 9 indexed images of 4 colours: lv_image_set_src(img, &NAME)\n"
    "\n"
    "  lvgl9-i4      --bits=4 --row-aligned --no-invert --palette=bgra8888\n"
    "                --palette-first --descriptor=lvgl9\n"
    "                LVGL 9 indexed images of 16 colours: lv_image_set_src(img,\n"
    "                &NAME)\n"
    "\n"
    "  lvgl9-i8      --bits=8 --row-aligned --no-invert --palette=bgra8888\n"
    "                --palette-first --descriptor=lvgl9\n"
    "                LVGL 9 indexed images of 256 colours: lv_image_set_src(img,\n"
    "                &NAME)\n"
    "\n"
    "  lvgl9-a1      --alpha=1 --descriptor=lvgl9\n"
    "                LVGL 9 A1 images, alpha levels alone, drawn in the image's\n"
    "                recolour: lv_image_set_src(img, &NAME)\n"
    "\n"
    "  lvgl9-a2      --alpha=2 --descriptor=lvgl9\n"
    "                LVGL 9 A2 images, alpha levels alone, drawn in the image's\n"
    "                recolour: lv_image_set_src(img, &NAME)\n"
    "\n"
    "  lvgl9-a4      --alpha=4 --descriptor=lvgl9\n"
    "                LVGL 9 A4 images, alpha levels alone, drawn in the image's\n"
    "                recolour: lv_image_set_src(img, &NAME)\n"
    "\n"
    "  lvgl9-a8      --alpha=8 --descriptor=lvgl9\n"
    "                LVGL 9 A8 images, alpha levels alone, drawn in the image's\n"
    "                recolour: lv_image_set_src(img, &NAME)\n"
    "\n"
    "  lvgl8-rgb565  --colour=rgb565 --descriptor=lvgl8\n"
    "                LVGL 8 TRUE_COLOR images at LV_COLOR_DEPTH 16:\n"
    "                lv_img_set_src(img, &NAME)\n"
    "\n"
    "  lvgl8-rgb565-alpha\n"
    "                --colour=rgb565 --alpha=8 --alpha-each --descriptor=lvgl8\n"
    "                LVGL 8 TRUE_COLOR_ALPHA images at LV_COLOR_DEPTH 16:\n"
    "                lv_img_set_src(img, &NAME)\n";

// Two pictures for an OLED's pages, lit where light; and a picture with its palette
// of 16-bit numbers, typed.
const std::string ssd1306text = textmode("#define TWOCOLOURS_WIDTH 3\n"
                                         "#define TWOCOLOURS_HEIGHT 2\n"
                                         "char twocolours[] = {\n"
                                         "0x01,0x02,0x03,};\n"
                                         "\n"
                                         "#define DOTS_WIDTH 2\n"
                                         "#define DOTS_HEIGHT 1\n"
                                         "char dots[] = {\n"
                                         "0x01,0x00,};\n");
// The palette follows the stored values, not the bitmap's indices. The pixels 1 and 0 are the bits
// 10 and six of padding, 0x80, inverted to 0x7f; a stored 0 thus stands for index 1, and so white,
// 0xffff, is listed before black.
const std::string palettetext = textmode("#define DOTS_WIDTH 2\n"
                                         "#define DOTS_HEIGHT 1\n"
                                         "char dots[] = {\n"
                                         "0x7f,};\n"
                                         "const uint16_t dots_palette[] = {\n"
                                         "0xffff,0x0000,};\n");

// The worked example as a PNG file of 4-bit palette indices, the bitmap's colours;
// and its text beside the bitmap's, each named after its file.
std::string picturepng()
{
    // Fields not set here keep pngform's defaults. A change to those defaults changes this file
    // and with it each expectation built on picturepng().
    pngform form;
    form.depth = 4;
    // Sixteen greys from black to white, one for each 4-bit index: entry 5 is 0x555555 and entry
    // 15 is 0xffffff.
    for (std::uint32_t i = 0; i < 16; ++i)
        form.palette.push_back(i * 0x111111);
    // PNG starts a row on a whole byte, so five 4-bit pixels take three bytes with half a byte of
    // padding. The converted text has no such gaps, which shows that the padding is dropped on
    // reading.
    return makepng(
        5, {indexrow("01234", 4), indexrow("56789", 4), indexrow("abcde", 4), indexrow("f0123", 4)},
        form);
}
// Both arrays hold the same bytes, because the bitmap and the PNG file carry the same indices. A
// difference between the two readers would show up here.
const std::string logotext = textmode("#define PICTURE_WIDTH 5\n"
                                      "#define PICTURE_HEIGHT 4\n"
                                      "char picture[] = {\n"
                                      "0xfe,0xdc,0xba,0x98,0x76,0x54,0x32,0x10,\n"
                                      "0xfe,0xdc,};\n"
                                      "\n"
                                      "#define LOGO_WIDTH 5\n"
                                      "#define LOGO_HEIGHT 4\n"
                                      "char logo[] = {\n"
                                      "0xfe,0xdc,0xba,0x98,0x76,0x54,0x32,0x10,\n"
                                      "0xfe,0xdc,};\n");

// A 3 x 2 picture's text.
const std::string threetext = textmode("#define WIDTH 3\n#define HEIGHT 2\nchar bitmap[] = {\n"
                                       "0xf0,0x7e,0xdc,};\n");

// A fresh working folder for the running test, holding picture.bmp, -x.bmp,
// twocolours.bmp, dots.bmp, logo.png, three.bmp, odd.txt, old.h and a folder.
fs::path freshfolder()
{
    // The folder has to be made before anything is written into it. The names below are relied on
    // by argumentcases and by the tests that pass picture.bmp or -x.bmp on the command line.
    fs::path folder = programrun::freshfolder(SCRATCH_FOLDER);
    writefile(folder / "picture.bmp", picture);
    // The leading '-' makes this file read as an option unless it comes after \"--\"; the cases
    // use it both ways.
    writefile(folder / "-x.bmp", picture);
    // Stands where most runs with -o write, so that one file shows both a replaced output and one
    // left alone.
    writefile(folder / "old.h", old);
    writefile(folder / "twocolours.bmp", twocolours);
    writefile(folder / "dots.bmp", dots);
    writefile(folder / "logo.png", picturepng());
    // Uses indices 0, 15 and 8 in its top row, so that a text preview shows the darkest sign, the
    // lightest and one in between: '@', a space and '='.
    writefile(folder / "three.bmp", makebitmap(3, {"0f8", "123"}));
    writefile(folder / "odd.txt", "text\n");
    // Needed for paths such as folder/../old.h, which name an existing file by another spelling.
    // On POSIX such a path resolves only if the folder exists.
    fs::create_directory(folder / "folder");
    return folder;
}

using programrun::argumentcase;

// Follows the message where the command line itself is wrong, and those cases end with status 2.
// Where a picture or an output file is refused, the status is 1 and this line is absent.
const std::string tryhelp = "Try 'nibdump --help'.\n";

// A case holds its name, the arguments, standard input, the expected output, the expected errors,
// the exit status and what old.h must hold afterwards. A case that writes elsewhere, or fails,
// expects old there. The strings are built from constants defined above, and constants of one
// source file are set up in order of definition, so those have to stay above this table. As an
// example of a preview case, the rows 101 and 011 at 1 bit, not inverted, pack to 10101100, 0xac,
// and are drawn as \"# #\" and \" ##\".
const argumentcase argumentcases[] = {
    {"two bitmaps",
     {"picture.bmp", "-x.bmp"},
     "",
     "",
     "nibdump: unknown option '-x'\n" + tryhelp,
     2,
     old},
    {"a name and a type",
     {"picture.bmp", "-n", "heart", "--type=static const unsigned char"},
     "",
     namedtext,
     "",
     0,
     old},
    {"a name and a type, short, from standard input",
     {"-nheart", "-t", "static const unsigned char", "-o", "old.h", "-"},
     picture,
     "",
     "",
     0,
     namedtext},
    {"two bitmaps after --",
     {"-t", "const char", "-o", "old.h", "--", "picture.bmp", "-x.bmp"},
     "",
     "",
     "",
     0,
     twotext},
    {"two bitmaps, the second missing",
     {"picture.bmp", "missing.bmp", "-o", "old.h"},
     "",
     "",
     "nibdump: missing.bmp: Error opening binaryfile file for reading: No such file or "
     "directory\n",
     1,
     old},
    {"an output that is the second bitmap",
     {"picture.bmp", "folder/../old.h", "-o", "old.h"},
     "",
     "",
     "nibdump: old.h: Error opening text file for writing: it is the input file\n",
     1,
     old},
    {"two bitmaps, the second refused, to standard output",
     {"picture.bmp", "folder/../old.h"},
     "",
     "",
     "nibdump: folder/../old.h: Not a picture nibdump reads (BMP, PNG, JPEG or GIF)\n",
     1,
     old},
    {"an invalid name",
     {"picture.bmp", "--name=big-heart"},
     "",
     "",
     "nibdump: invalid picture name 'big-heart': a name holds only letters, digits and '_'\n" +
         tryhelp,
     2,
     old},
    {"an invalid type",
     {"picture.bmp", "--type", "char x[4]", "-o", "old.h"},
     "",
     "",
     "nibdump: invalid type 'char x[4]': a type holds no ';', '{', '}', '=', '[' or ']'\n" +
         tryhelp,
     2,
     old},
    {"a name for two bitmaps",
     {"-n", "heart", "--", "picture.bmp", "-x.bmp"},
     "",
     "",
     "nibdump: --name names one picture; with several bitmaps, each is named after its "
     "file\n" +
         tryhelp,
     2,
     old},
    {"two bitmaps of one name",
     {"picture.bmp", "folder/../picture.bmp", "-o", "old.h"},
     "",
     "",
     "nibdump: 'picture.bmp' and 'folder/../picture.bmp' would both define 'picture'\n" + tryhelp,
     2,
     old},
    {"8 bits, not inverted, named",
     {"--bits=8", "--no-invert", "--name=heart", "picture.bmp"},
     "",
     eightbittext,
     "",
     0,
     old},
    {"pages of 1 bit, short options, from standard input",
     {"-b1", "--pages", "-o", "old.h", "-"},
     twocolours,
     "",
     "",
     0,
     pagestext},
    {"pages, rows aligned too",
     {"--row-aligned", "twocolours.bmp", "--pages", "--bits", "1"},
     "",
     pagestext,
     "",
     0,
     old},
    {"pages of two bitmaps",
     {"--bits=1", "--pages", "twocolours.bmp", "dots.bmp", "-o", "old.h"},
     "",
     "",
     "",
     0,
     twopagestext},
    {"1 bit for a picture of 16 colours",
     {"-b", "1", "--pages", "picture.bmp", "-o", "old.h"},
     "",
     "",
     "nibdump: picture.bmp: More than 2 colours: index 2 at 2,0\n",
     1,
     old},
    {"2 bits for the second of two bitmaps",
     {"-b", "2", "twocolours.bmp", "picture.bmp", "-o", "old.h"},
     "",
     "",
     "nibdump: picture.bmp: More than 4 colours: index 4 at 4,0\n",
     1,
     old},
    {"pages without 1 bit",
     {"--pages", "picture.bmp", "-o", "old.h"},
     "",
     "",
     "nibdump: --pages lays out pixels of 1 bit: give --bits=1 too\n" + tryhelp,
     2,
     old},
    {"pages with 1 bit given before 2",
     {"--bits=1", "--pages", "--bits=2", "twocolours.bmp"},
     "",
     "",
     "nibdump: --pages lays out pixels of 1 bit: give --bits=1 too\n" + tryhelp,
     2,
     old},
    {"bits of no pixel",
     {"--bits=3", "picture.bmp"},
     "",
     "",
     "nibdump: invalid bits '3': a pixel takes 1, 2, 4 or 8 bits\n" + tryhelp,
     2,
     old},
    {"bits without a value",
     {"picture.bmp", "--bits"},
     "",
     "",
     "nibdump: option '--bits' needs a value\n" + tryhelp,
     2,
     old},
    {"the targets", {"--for=list"}, "", textmode(targetlist), "", 0, old},
    {"the targets, not the bitmap's text",
     {"picture.bmp", "--for=list", "-o", "old.h"},
     "",
     textmode(targetlist),
     "",
     0,
     old},
    {"a target for two bitmaps",
     {"--for=ssd1306", "twocolours.bmp", "dots.bmp", "-o", "old.h"},
     "",
     "",
     "",
     0,
     ssd1306text},
    {"an option that contradicts the target",
     {"--for=xbm", "--bits=2", "picture.bmp", "-o", "old.h"},
     "",
     "",
     "nibdump: --bits=2 contradicts --for=xbm\n" + tryhelp,
     2,
     old},
    {"a palette of numbers, typed",
     {"--palette=rgb565", "--palette-type=const uint16_t", "-n", "dots", "-b1", "dots.bmp"},
     "",
     palettetext,
     "",
     0,
     old},
    {"tiles that the picture is not a whole number of",
     {"--bits=8", "--tiles=3x2", "twocolours.bmp", "picture.bmp", "-o", "old.h"},
     "",
     "",
     "nibdump: picture.bmp: Picture of 5 x 4 pixels is not a whole number of 3 x 2 tiles\n",
     1,
     old},
    {"a PNG file beside a bitmap, each named after its file",
     {"picture.bmp", "logo.png"},
     "",
     logotext,
     "",
     0,
     old},
    {"a PNG file from standard input", {"-", "-o", "old.h"}, picturepng(), "", "", 0, picturetext},
    {"a preview as text, and no text",
     {"--preview=text", "three.bmp"},
     "",
     textmode("bitmap: 3 x 2, 4 bits, inverted\n@ =\n%%#\n"),
     "",
     0,
     old},
    {"a preview as text beside the text file",
     {"--preview=text", "-o", "old.h", "three.bmp"},
     "",
     textmode("bitmap: 3 x 2, 4 bits, inverted\n@ =\n%%#\n"),
     "",
     0,
     threetext},
    {"a preview of two pictures, each after its text",
     {"--preview=text", "--bits=1", "--no-invert", "twocolours.bmp", "dots.bmp", "-o", "old.h"},
     "",
     textmode("twocolours: 3 x 2, 1 bit\n# #\n ##\ndots: 2 x 1, 1 bit\n# \n"),
     "",
     0,
     textmode(
         "#define TWOCOLOURS_WIDTH 3\n#define TWOCOLOURS_HEIGHT 2\nchar twocolours[] = {\n"
         "0xac,};\n\n#define DOTS_WIDTH 2\n#define DOTS_HEIGHT 1\nchar dots[] = {\n0x80,};\n")},
    {"a preview of a refused picture: nothing",
     {"--preview", "-o", "old.h", "three.bmp", "odd.txt"},
     "",
     "",
     "nibdump: odd.txt: Not a picture nibdump reads (BMP, PNG, JPEG or GIF)\n",
     1,
     old},
    {"a refused bitmap",
     {"old.h", "-o", "new.h"},
     "",
     "",
     "nibdump: old.h: Not a picture nibdump reads (BMP, PNG, JPEG or GIF)\n",
     1,
     old},
    {"a bitmap refused from standard input",
     {"-", "-o", "old.h"},
     "BM",
     "",
     "nibdump: standard input: Incomplete header\n",
     1,
     old},
};

// Takes the table through the real program, one process for a case, so that parsing, reading,
// writing and the exit status are checked together.
TEST(nibdumpcommandline, runsasitsargumentsask)
{
    for (const argumentcase &c : argumentcases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, because a case that succeeds with -o replaces old.h and the
        // next one expects the old text again.
        const fs::path folder = freshfolder();
        // The last argument is the file that the case's final field is held against.
        programrun::expectrun(program, folder, c, folder / "old.h");
        // Checked after refusals and successes alike: an input has to come through a run
        // unchanged, even where an output path is refused for being an input.
        EXPECT_EQ(picture, readfile(folder / "picture.bmp"));
        // One case names new.h as the output of a refused picture. A file left there, even an
        // empty one, would look to a build like a finished result.
        EXPECT_FALSE(fs::exists(folder / "new.h"));
    }
}

// From a pipe, which can't tell its size, the pixels are held whole first.
TEST(nibdumpcommandline, readsabitmapfromapipe)
{
    const fs::path folder = freshfolder();
    // Empty where the program runs directly; otherwise the command that starts it, quoted, with a
    // space to part it from the program's path.
    const std::string launcher =
        programrun::launcher().empty() ? "" : programrun::quoted(programrun::launcher()) + " ";
    // The shell joins the pipeline before it applies &&, so cat and the program both run inside
    // the folder. The paths are quoted because they may hold spaces or other signs that the shell
    // would act on.
    const std::string command = "cd " + programrun::quoted(folder.string()) +
                                " && cat picture.bmp | " + launcher + programrun::quoted(program) +
                                " - -o old.h";
    // A pipeline's status is that of its last command, here the program's, so 0 means that the
    // conversion itself succeeded.
    EXPECT_EQ(0, std::system(command.c_str()));
    EXPECT_EQ(picturetext, readfile(folder / "old.h"));
}

// One input that the program must refuse: a name for the failure trace, the bytes to put into
// odd.bmp, and the whole line expected on standard error, with \\n for its end.
struct refusalcase {
    const char *name;
    std::string bitmap;
    std::string line;
};

// The picture with 64 bits a pixel stated in its header.
std::string deepcolour()
{
    std::string bitmap = picture;
    // In a BMP file the 14-byte file header is followed by the information header, whose 2-byte
    // count of bits per pixel lies 14 bytes in, at offset 28. The pixel data stay as they were, so
    // the stated depth is what gets refused.
    setfield(bitmap, 28, 64, 2);
    return bitmap;
}

// All of these are stored as odd.bmp, so the PNG, GIF and JPEG messages show that the format is
// told from the content and not from the file's ending. The JPEG bytes need their length, 11,
// spelled out, since they hold zeros that would end a plain literal. A PNG file ends with a
// 12-byte IEND chunk after the previous chunk's 4-byte checksum: cutting 20 bytes therefore also
// takes 4 bytes of that chunk's data, and the byte 14 from the end lies in its checksum.
const refusalcase refusalcases[] = {
    {"an empty file", "", "nibdump: odd.bmp: Incomplete header\n"},
    {"a PNG file's signature alone", "\x89PNG\r\n\x1a\n",
     "nibdump: odd.bmp: Incomplete PNG file\n"},
    {"a GIF file cut short", "GIF89a", "nibdump: odd.bmp: Incomplete GIF file\n"},
    {"a JPEG file cut short", std::string("\xff\xd8\xff\xe0\x00\x10JFIF\0", 11),
     "nibdump: odd.bmp: Incomplete JPEG file\n"},
    {"a PBM file", "P1\n2 1\n0 1\n",
     "nibdump: odd.bmp: Not a picture nibdump reads (BMP, PNG, JPEG or GIF)\n"},
    {"an XBM file", "#define a_width 2\n",
     "nibdump: odd.bmp: Not a picture nibdump reads (BMP, PNG, JPEG or GIF)\n"},
    {"B, not BM", "BA\x1a",
     "nibdump: odd.bmp: Not a picture nibdump reads (BMP, PNG, JPEG or GIF)\n"},
    {"64 bits per pixel", deepcolour(),
     "nibdump: odd.bmp: Unsupported bitmap format: 64 bits per pixel\n"},
    {"cut in the top row", picture.substr(0, picture.size() - 2),
     "nibdump: odd.bmp: Incomplete pixel data\n"},
    {"a PNG file cut in its pixels", picturepng().substr(0, picturepng().size() - 20),
     "nibdump: odd.bmp: Incomplete PNG file\n"},
    {"a PNG file with a bad checksum", picturepng().replace(picturepng().size() - 14, 1, "?"),
     "nibdump: odd.bmp: Broken PNG file: invalid chunk checksum\n"},
};

// Follows one JPEG photo through a file and through standard input, then a cut copy of it through
// both, to show that the ways in agree on the result and on the refusal.
TEST(nibdumpcommandline, convertsaphotoforacolourdisplay)
{
    // examples/consumer/photo.jpg, 4 x 2: a red row over a blue one sharing their
    // colour samples, as libjpeg decodes them in 5, 6 and 5 bits.
    const std::string photo = readfile(fs::path(EXAMPLES_FOLDER) / "consumer" / "photo.jpg");
    // The two rows share their hue and differ in brightness. 0x89b1 splits into 17, 13 and 17 for
    // red, green and blue, and 0x68cd into 13, 6 and 13.
    const std::string text = "#define WIDTH 4\n#define HEIGHT 2\nunsigned short bitmap[] = {\n"
                             "0x89b1,0x89b1,0x89b1,0x89b1,0x68cd,0x68cd,0x68cd,0x68cd,\n};\n";
    const fs::path folder = freshfolder();
    writefile(folder / "photo.jpg", photo);
    // Half the file keeps the JPEG signature, so it is recognised as a JPEG and refused as
    // incomplete, not as an unknown format.
    writefile(folder / "cut.jpg", photo.substr(0, photo.size() / 2));
    // The target stands for --colour=rgb565, so this run and the next, which gives the option
    // itself, must print the same text.
    programrun::commandresult got =
        programrun::runcommand(program, folder, {"--for=tft-espi", "photo.jpg", "-o", "photo.h"});
    EXPECT_EQ(0, got.status) << got.errors;
    EXPECT_EQ(textmode(text), readfile(folder / "photo.h"));
    // Also covers the spelling --color, and the way from standard input to standard output.
    got = programrun::runcommand(program, folder, {"--color=rgb565", "-"}, photo);
    EXPECT_EQ(textmode(text), got.output);
    // Cut short: decoded once into a file that is thrown away, or checked first from a
    // pipe to standard output; either way nothing is written.
    for (const std::vector<std::string> &arguments :
         {std::vector<std::string>{"--colour=rgb565", "cut.jpg", "-o", "old.h"},
          std::vector<std::string>{"--colour=rgb565", "-"}}) {
        // Written again on each turn, so that the check below doesn't depend on what the turn
        // before left behind.
        writefile(folder / "old.h", old);
        // The second argument tells the two runs apart: '-' needs the cut photo on standard input,
        // while the run that names cut.jpg gets none.
        got = programrun::runcommand(program, folder, arguments,
                                     arguments[1] == "-" ? photo.substr(0, photo.size() / 2) : "");
        // Matters most for the run without -o: text already printed couldn't be taken back, so the
        // error has to be found before the first byte goes out.
        EXPECT_EQ("", got.output);
        EXPECT_EQ(textmode(std::string("nibdump: ") +
                           (arguments[1] == "-" ? "standard input" : "cut.jpg") +
                           ": Incomplete JPEG file\n"),
                  got.errors);
        EXPECT_EQ(1, got.status);
        EXPECT_EQ(old, readfile(folder / "old.h"));
        // An empty result means that no temporary output is left in the folder after the refusal.
        EXPECT_EQ("", programrun::partialfiles(folder));
    }
}

// Checks that frames are written as whole screens: a GIF frame may cover just a part, and the rest
// has to come from the frame before.
TEST(nibdumpcommandline, convertsananimation)
{
    // Two 3 x 2 frames: the whole screen, then green over its lower right two pixels,
    // in RGB332 (black 00, red e0, green 1c, blue 03).
    gifpicture whole = placedimage(0, 0, 3, 2, "012301");
    // GIF counts delays in hundredths of a second and the text in milliseconds, so 10 here becomes
    // 100 and the 20 below becomes 200.
    whole.delay = 10;
    // Placed at column 1, row 1, two pixels wide. The second frame keeps the first one's top row
    // and its lower left pixel, 0x03, and ends in 0x1c,0x1c.
    gifpicture corner = placedimage(1, 1, 2, 1, "22");
    // Method 2 clears the frame's area once its time is over. That comes after the frame is shown,
    // so its own pixels must still be in the text.
    corner.disposal = 2;
    corner.delay = 20;
    const std::string gif =
        makegif(3, 2, {0x000000, 0xff0000, 0x00ff00, 0x0000ff}, {whole, corner}, 0);
    // At one byte a pixel a frame takes 3 x 2 = 6 bytes, the array's second dimension. The final 0
    // given to makegif is the loop count and comes out as LOOPS 0.
    const std::string text =
        "#define WIDTH 3\n#define HEIGHT 2\n#define FRAMES 2\nchar bitmap[FRAMES][6] = {\n"
        "{\n0x00,0xe0,0x1c,0x03,0x00,0xe0,},\n{\n0x00,0xe0,0x1c,0x03,0x1c,0x1c,},\n};\n"
        "#define LOOPS 0\nunsigned short bitmap_delays[FRAMES] = {\n100,200,};\n";
    const fs::path folder = freshfolder();
    writefile(folder / "walk.gif", gif);
    writefile(folder / "cut.gif", gif.substr(0, gif.size() - 10));
    programrun::commandresult got =
        programrun::runcommand(program, folder, {"--colour=rgb332", "walk.gif", "-o", "walk.h"});
    EXPECT_EQ(0, got.status) << got.errors;
    EXPECT_EQ(textmode(text), readfile(folder / "walk.h"));
    // The same animation from standard input to standard output has to give the same text as the
    // run from file to file.
    got = programrun::runcommand(program, folder, {"--colour=rgb332", "-"}, gif);
    EXPECT_EQ(textmode(text), got.output);
    // Run once with colours and once with the default palette indices, so that the cut file is
    // refused by either conversion.
    for (const std::vector<std::string> &arguments :
         {std::vector<std::string>{"--colour=rgb332", "cut.gif", "-o", "old.h"},
          std::vector<std::string>{"cut.gif", "-o", "old.h"}}) {
        writefile(folder / "old.h", old);
        got = programrun::runcommand(program, folder, arguments);
        EXPECT_EQ(textmode("nibdump: cut.gif: Incomplete GIF file\n"), got.errors);
        EXPECT_EQ(1, got.status);
        EXPECT_EQ(old, readfile(folder / "old.h"));
        // The old text alone isn't enough: a refused run must not leave a half-written file beside
        // it either.
        EXPECT_EQ("", programrun::partialfiles(folder));
    }
}

TEST(nibdumpcommandline, drawsandplaysframes)
{
    // A black and a white frame of 1 x 1 cut from a sheet, as 1-bit grey.
    pngform grey;
    // Colour type 0 is PNG's greyscale, so the samples are levels of grey and no palette is
    // needed.
    grey.colourtype = 0;
    const fs::path folder = freshfolder();
    // The length is given because the first sample is a zero byte, which would end a plain literal
    // at once and leave the row empty.
    writefile(folder / "walk.png", makepng(2, {std::string("\x00\xff", 2)}, grey));
    // Shared by the still and the played preview, so that the two differ in the kind of preview
    // alone. The target sets 1 bit, aligned rows, grey and no inversion: black is stored as 0 and
    // white as 1.
    const std::vector<std::string> options = {"--frames=1x1", "--for=adafruit-gfx", "-n", "walk"};
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), {"--preview=text", "walk.png"});
    programrun::commandresult got = programrun::runcommand(program, folder, arguments);
    EXPECT_EQ(0, got.status) << got.errors;
    // A still preview prints the frames one below the other, each under its own caption. The black
    // pixel is a space and the white one '#'.
    EXPECT_EQ(textmode("walk: frame 1 of 2, 1 x 1, 1 bit, row-aligned\n \n"
                       "walk: frame 2 of 2, 1 x 1, 1 bit, row-aligned\n#\n"),
              got.output);
    // Played: the cursor hidden, the second frame drawn over the first, the cursor shown.
    arguments = options;
    arguments.insert(arguments.end(), {"--preview=play", "walk.png"});
    got = programrun::runcommand(program, folder, arguments);
    EXPECT_EQ(0, got.status) << got.errors;
    // The pixel is an upper half block, U+2580, in a 24-bit foreground colour. A frame takes two
    // lines, its caption and one row, so the cursor goes up 2 and back to the first column before
    // the next frame. Colours are reset at the end of the row. In a play that runs to its end the
    // cursor is shown before the last line end; aninterruptedplayshowsthecursor expects it after.
    EXPECT_EQ(textmode("\x1b[?25lwalk: frame 1 of 2, 1 x 1, 1 bit, row-aligned\n"
                       "\x1b[38;2;0;0;0m\xe2\x96\x80\x1b[0m\n"
                       "\x1b[2A\rwalk: frame 2 of 2, 1 x 1, 1 bit, row-aligned\n"
                       "\x1b[38;2;255;255;255m\xe2\x96\x80\x1b[0m\x1b[?25h\n"),
              got.output);
}

// Runs each refused input in three positions, because a picture refused late comes after others
// that were already converted, and one refused early comes before them.
TEST(nibdumpcommandline, keepstheoldfilewhenabitmapisrefused)
{
    for (const refusalcase &c : refusalcases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = freshfolder();
        writefile(folder / "odd.bmp", c.bitmap);
        // Alone, last or first among several bitmaps: nothing of any is written.
        const std::vector<std::string> runs[] = {
            {"odd.bmp", "-o", "old.h"},
            {"-o", "old.h", "picture.bmp", "--", "-x.bmp", "odd.bmp"},
            {"odd.bmp", "picture.bmp", "-o", "old.h"},
        };
        // The runs of one case share a folder on purpose: old.h isn't written again in between, so
        // damage done by one run also fails the checks after it.
        for (const std::vector<std::string> &arguments : runs) {
            const programrun::commandresult got =
                programrun::runcommand(program, folder, arguments);
            EXPECT_EQ("", got.output);
            // The whole of standard error is compared, so exactly one message is allowed, and it
            // names the refused file, not the pictures around it.
            EXPECT_EQ(textmode(c.line), got.errors);
            EXPECT_EQ(1, got.status);
            EXPECT_EQ(old, readfile(folder / "old.h"));
            EXPECT_EQ("", programrun::partialfiles(folder));
        }
    }
}

#ifndef _WIN32
// Runs program with arguments in folder, its standard output into the file out, and
// sends it signal after delay; how it ended (waitpid's status).
int interruptedrun(const fs::path &folder, const std::vector<std::string> &arguments,
                   const fs::path &out, int signal, std::chrono::milliseconds delay)
{
    // execv takes pointers to non-const characters but doesn't write through them, so the casts
    // are in order. The pointers reach into program and arguments, which have to live until the
    // call. The list is built before fork, so the child needs no memory allocation before execv.
    std::vector<char *> argv{const_cast<char *>(program.c_str())};
    std::transform(
        arguments.begin(), arguments.end(), std::back_inserter(argv),
        [](const std::string &argument) { return const_cast<char *>(argument.c_str()); });
    // execv finds the end of the list by this null pointer.
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // Opened before chdir, so that a relative out is still taken from the caller's folder.
        // O_TRUNC drops the output of an earlier run, which would otherwise be left behind a
        // shorter new one.
        const int to = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // _exit skips the exit handlers and output buffers that the child copied from the test
        // process, so nothing is printed twice. Status 127 counts as an ordinary exit, not as
        // death by a signal.
        if (to < 0 || dup2(to, 1) < 0 || chdir(folder.c_str()) != 0)
            _exit(127);
        // An ignored signal stays ignored across execv, and shells commonly start background jobs
        // with SIGINT ignored. Without the reset, the program could inherit that and run on to its
        // end.
        std::signal(SIGINT, SIG_DFL);
        execv(program.c_str(), argv.data());
        // Reached only if execv failed, since on success it doesn't return.
        _exit(127);
    }
    // The time runs from the fork, so it includes the program's start as well as its work.
    std::this_thread::sleep_for(delay);
    // Signal 0 sends nothing, which lets a caller run the program to its end. If the child has
    // already finished, its process id stays taken until waitpid, so the signal can't reach
    // another process.
    kill(child, signal);
    int status = 0;
    // Waits for the end and collects the child. The caller reads the status with WIFSIGNALED, or
    // compares it with 0 for a clean exit.
    waitpid(child, &status, 0);
    return status;
}

// True if every escape in text is whole (ESC [, digits and semicolons, m), and text
// ends with the colours reset where it has any escape.
bool escapeswhole(const std::string &text)
{
    // After a whole escape, at stands on its 'm', so the next search goes on from there. The loop
    // ends when no ESC is left.
    for (std::size_t at = text.find('\x1b'); at != std::string::npos; at = text.find('\x1b', at)) {
        // An ESC that is the very last character also fails here, as compare then has one
        // character to set against two.
        if (text.compare(at, 2, "\x1b[") != 0)
            return false;
        // Skips the numbers to the sign that ends the escape. Text cut as ESC[38;2;0 runs out
        // before an 'm' and is refused. Escapes that hide or show the cursor are refused too,
        // because of their '?', so this function suits still previews but not played ones.
        at = text.find_first_not_of("0123456789;", at + 2);
        if (at == std::string::npos || text[at] != 'm')
            return false;
    }
    const std::string reset = "\x1b[0m\n";
    // Text without an escape passes, even when empty: the interrupt may have come before the
    // preview began. The size is compared first because the subtraction below would wrap round for
    // text shorter than the 5 characters of reset.
    return text.find('\x1b') == std::string::npos ||
           (text.size() >= reset.size() &&
            text.compare(text.size() - reset.size(), reset.size(), reset) == 0);
}

// A colour preview interrupted (Ctrl-C, a termination, a hang-up) wherever it stands
// ends after a whole line: its escapes ended, its colours reset.
TEST(nibdumpcommandline, aninterruptedpreviewresetsthecolours)
{
    // Where a launcher starts the program, the signals would go to the launcher's process, so the
    // test is left out.
    if (!programrun::launcher().empty())
        GTEST_SKIP() << "signals are POSIX's";
    const fs::path folder = programrun::freshfolder(SCRATCH_FOLDER);
    // 1024 x 1024 pixels at two to a byte are 512 KiB. The picture is large so that drawing it
    // takes long enough to be interrupted.
    std::string pixels(std::size_t{512} * 1024, '\0');
    // Scatters the palette indices, the same way on every run, so that the preview has many colour
    // changes to be cut at. The multiplication is unsigned and may wrap; the cast keeps the low 8
    // bits: byte 0 is 0x00 and byte 1 is 0xbb.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<char>(i * 2654435761U >> 13);
    writefile(folder / "large.bmp", makefile(1024, 1024, formof(4), pixels));
    // The preview is drawn last: interrupts late in a whole run's time fall in it.
    const std::vector<std::string> arguments = {"--for=lvgl-i4", "--preview", "large.bmp"};
    const auto start = std::chrono::steady_clock::now();
    // A run without a signal, used as the clock for the ones below. It has to succeed, or the time
    // measured would mean nothing, hence ASSERT.
    ASSERT_EQ(0, interruptedrun(folder, arguments, folder / "out.txt", 0, {}));
    const auto whole = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    // Run times vary, so a try may come after the program has finished. Such a try isn't a
    // failure; it just isn't counted.
    int interrupted = 0;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // Shares of the measured time instead of fixed delays, so that the tries suit slow and
        // fast machines. With a whole run of 200 ms, 70 gives 140 ms; the product is taken before
        // the division, so little is lost to rounding.
        for (const int percent : {70, 80, 85, 90, 95}) {
            SCOPED_TRACE(std::to_string(signal) + " at " + std::to_string(percent) + "%");
            const int status = interruptedrun(folder, arguments, folder / "out.txt", signal,
                                              whole * percent / 100);
            // Counts the runs that died of the signal itself: after ending its line, the program
            // has to end as the signal would have ended it, not with an exit status.
            interrupted += WIFSIGNALED(status) ? 1 : 0;
            const std::string out = readfile(folder / "out.txt");
            // Checked for finished runs as well, as their output must be whole too. A failure
            // shows the last 40 bytes at most, enough to see where the text broke off.
            EXPECT_TRUE(escapeswhole(out))
                << out.size() << " bytes: ..."
                << out.substr(out.size() - std::min<std::size_t>(out.size(), 40));
        }
    }
    // Were all 15 tries too late, the checks above would have seen complete previews alone and
    // proved nothing about interrupts.
    EXPECT_GT(interrupted, 0);
}

// An animation played and interrupted wherever it stands ends after a whole line, its
// colours reset, and shows the cursor again.
TEST(nibdumpcommandline, aninterruptedplayshowsthecursor)
{
    if (!programrun::launcher().empty())
        GTEST_SKIP() << "signals are POSIX's";
    const fs::path folder = programrun::freshfolder(SCRATCH_FOLDER);
    // 40 frames of 1 x 1, shown 100 ms each.
    std::string row(40, '\0');
    // Levels from 0 to 39 * 6 = 234, which fit in a byte and differ from frame to frame, so the
    // frames are drawn in different colours.
    for (std::size_t i = 0; i < row.size(); ++i)
        row[i] = static_cast<char>(i * 6);
    pngform grey;
    grey.colourtype = 0;
    writefile(folder / "walk.png", makepng(40, {row}, grey));
    // The frames last 40 * 100 ms = 4 seconds, far longer than the longest delay below.
    std::vector<std::string> arguments = {"--frames=1x1", "--grey", "--bits=8", "--preview=play",
                                          "walk.png"};
    // Played alone, and with the text to a file that -o replaces: the interrupt both shows
    // the cursor and leaves the old file, no temporary beside it.
    for (const bool tofile : {false, true}) {
        // Appended to the same list, which works because the round without -o comes first; the
        // arguments then stay for the rest of the test.
        if (tofile)
            arguments.insert(arguments.end(), {"-o", "walk.h"});
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            // Spread over the second, fifth and eleventh frame's time, give or take the program's
            // start, so that the cursor has to be brought back from different points of the play.
            for (const int milliseconds : {150, 420, 1030}) {
                SCOPED_TRACE(std::string(tofile ? "-o, " : "") + std::to_string(signal) + " at " +
                             std::to_string(milliseconds) + " ms");
                // Also written in the round without -o, where walk.h isn't named on the command
                // line and so has to stay as it is.
                writefile(folder / "walk.h", "yesterday's text\n");
                const int status = interruptedrun(folder, arguments, folder / "out.txt", signal,
                                                  std::chrono::milliseconds(milliseconds));
                // Required of each try, unlike in the test of the still preview, since the play is
                // still going on at all three delays.
                EXPECT_TRUE(WIFSIGNALED(status));
                const std::string out = readfile(folder / "out.txt");
                // The order matters: colours reset, the line ended, then the cursor shown, so that
                // the shell's prompt starts on a line of its own.
                const std::string end = "\x1b[0m\n\x1b[?25h";
                // Stops the test on shorter output, for which the subtraction in the next check
                // would wrap round and make substr throw.
                ASSERT_GE(out.size(), end.size());
                EXPECT_EQ(end, out.substr(out.size() - end.size()));
                // Searching backwards from position 0 can match at the start alone, so this checks
                // that the output begins by hiding the cursor.
                EXPECT_EQ(0u, out.rfind("\x1b[?25l", 0));
                // The new text may take the old file's place only once the play is over, so an
                // interrupt during the play has to find the old one still there.
                EXPECT_EQ("yesterday's text\n", readfile(folder / "walk.h"));
                EXPECT_EQ("", programrun::partialfiles(folder));
            }
        }
    }
}
#endif

} // namespace
