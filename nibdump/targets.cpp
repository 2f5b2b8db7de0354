// nibdump: the display libraries and consoles by name, each with the options of the
// form its drawing call reads.
#include "targets.h"
#include "console/wrapping.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <sstream>

namespace {

// Looks up a drawing call's options in one constant table and turns the table into help text. A
// name goes through targetnamed to its row, and optionsof splits that row's option string into
// names and values. For help, targetnames shortens the names to two lists and targetlist prints
// each row in full. Nothing changes the table, so calls can come in any order. The order of rows
// does matter: both texts follow it, and numbered names shorten to a range only while they stand
// next to each other.
const target targets[] = {
    {"ssd1306", "--bits=1 --pages --grey --no-invert",
     "SSD1306, SH1106, ST7565 and like controllers' page buffers: lit where the picture is "
     "light"},
    {"adafruit-gfx", "--bits=1 --row-aligned --grey --no-invert",
     "Adafruit GFX and u8g2 drawBitmap: set where light"},
    {"xbm", "--bits=1 --row-aligned --lsb-first --grey",
     "u8g2 drawXBM, Adafruit GFX drawXBitmap: set where dark, as in XBM files"},
    {"epaper", "--bits=1 --row-aligned --grey --no-invert",
     "1-bit e-paper buffers: 1 white, 0 black"},
    {"epaper-4grey", "--bits=2 --row-aligned --grey --no-invert",
     "4-grey e-paper: 00 black, 01 dark grey, 10 light grey, 11 white"},
    {"arduboy", "--bits=1 --pages --grey --no-invert --size-first",
     "Arduboy2 Sprites::drawOverwrite(x, y, NAME, frame): the width and height, then each "
     "frame's pages"},
    {"lvgl-i1", "--bits=1 --row-aligned --no-invert --palette=bgra8888 --palette-first",
     "LVGL indexed images of 2 colours: the array is the image descriptor's data"},
    {"lvgl-i2", "--bits=2 --row-aligned --no-invert --palette=bgra8888 --palette-first",
     "LVGL indexed images of 4 colours: the array is the image descriptor's data"},
    {"lvgl-i4", "--bits=4 --row-aligned --no-invert --palette=bgra8888 --palette-first",
     "LVGL indexed images of 16 colours: the array is the image descriptor's data"},
    {"lvgl-i8", "--bits=8 --row-aligned --no-invert --palette=bgra8888 --palette-first",
     "LVGL indexed images of 256 colours: the array is the image descriptor's data"},
    {"gba-4bpp", "--bits=4 --tiles=8x8 --lsb-first --no-invert --palette=bgr555",
     "GBA and NDS 16-colour tiles and their palette"},
    {"gba-8bpp", "--bits=8 --tiles=8x8 --no-invert --palette=bgr555",
     "GBA and NDS 256-colour tiles and their palette"},
    {"tft-espi", "--colour=rgb565",
     "TFT_eSPI: tft.setSwapBytes(true); tft.pushImage(x, y, w, h, NAME); with --alpha=1, "
     "pushMaskedImage takes NAME_alpha as its mask",
     true},
    {"adafruit-gfx-rgb", "--colour=rgb565",
     "Adafruit GFX drawRGBBitmap(x, y, NAME, w, h), Arduino_GFX draw16bitRGBBitmap; with "
     "--alpha=1, NAME_alpha is drawRGBBitmap's mask",
     true},
    {"gba-mode3", "--colour=bgr555", "GBA bitmap mode 3: 15-bit colours copied to VRAM", true},
    {"lvgl9-rgb565", "--colour=rgb565 --descriptor=lvgl9",
     "LVGL 9 RGB565 images: lv_image_set_src(img, &NAME)", true},
    {"lvgl9-rgb565a8", "--colour=rgb565 --alpha=8 --alpha-after --descriptor=lvgl9",
     "LVGL 9 RGB565A8 images, their alpha after the colours: lv_image_set_src(img, &NAME)", true},
    {"lvgl9-argb8888", "--colour=bgra8888 --descriptor=lvgl9",
     "LVGL 9 ARGB8888 images: lv_image_set_src(img, &NAME)", true},
    {"lvgl9-i1",
     "--bits=1 --row-aligned --no-invert --palette=bgra8888 --palette-first "
     "--descriptor=lvgl9",
     "LVGL 9 indexed images of 2 colours: lv_image_set_src(img, &NAME)", true},
    {"lvgl9-i2",
     "--bits=2 --row-aligned --no-invert --palette=bgra8888 --palette-first "
     "--descriptor=lvgl9",
     "LVGL 9 indexed images of 4 colours: lv_image_set_src(img, &NAME)", true},
    {"lvgl9-i4",
     "--bits=4 --row-aligned --no-invert --palette=bgra8888 --palette-first "
     "--descriptor=lvgl9",
     "LVGL 9 indexed images of 16 colours: lv_image_set_src(img, &NAME)", true},
    {"lvgl9-i8",
     "--bits=8 --row-aligned --no-invert --palette=bgra8888 --palette-first "
     "--descriptor=lvgl9",
     "LVGL 9 indexed images of 256 colours: lv_image_set_src(img, &NAME)", true},
    {"lvgl9-a1", "--alpha=1 --descriptor=lvgl9",
     "LVGL 9 A1 images, alpha levels alone, drawn in the image's recolour: "
     "lv_image_set_src(img, &NAME)",
     true},
    {"lvgl9-a2", "--alpha=2 --descriptor=lvgl9",
     "LVGL 9 A2 images, alpha levels alone, drawn in the image's recolour: "
     "lv_image_set_src(img, &NAME)",
     true},
    {"lvgl9-a4", "--alpha=4 --descriptor=lvgl9",
     "LVGL 9 A4 images, alpha levels alone, drawn in the image's recolour: "
     "lv_image_set_src(img, &NAME)",
     true},
    {"lvgl9-a8", "--alpha=8 --descriptor=lvgl9",
     "LVGL 9 A8 images, alpha levels alone, drawn in the image's recolour: "
     "lv_image_set_src(img, &NAME)",
     true},
    {"lvgl8-rgb565", "--colour=rgb565 --descriptor=lvgl8",
     "LVGL 8 TRUE_COLOR images at LV_COLOR_DEPTH 16: lv_img_set_src(img, &NAME)", true},
    {"lvgl8-rgb565-alpha", "--colour=rgb565 --alpha=8 --alpha-each --descriptor=lvgl8",
     "LVGL 8 TRUE_COLOR_ALPHA images at LV_COLOR_DEPTH 16: lv_img_set_src(img, &NAME)", true},
};

// The words of text as lines of at most 80 columns, each after indent spaces.
std::string wrapped(const std::string &text, std::size_t indent)
{
    // Needs indent below 80: the width left for words is 80 - indent in unsigned arithmetic, which
    // would wrap round to a huge number beyond that.
    const std::string margin(indent, ' ');
    std::string lines = margin;
    // The words are broken for the narrower width first, then the margin goes in after each line
    // break, so margin and words together keep within 80 columns: with indent 16, 64 are left for
    // the words.
    for (const char c : wrapwords(text, 80 - indent))
        lines += c == '\n' ? "\n" + margin : std::string(1, c);
    // The text begins with the margin and ends its last line, so a caller can cut the first indent
    // characters off and can append the next text directly.
    return lines + "\n";
}

// True where the names of two targets differ only in a last digit.
bool sameexceptdigit(const target &one, const target &other)
{
    // Copied to strings so that == and compare look at characters, not at the addresses of the
    // table's literals.
    const std::string a = one.name, b = other.name;
    // Equal lengths and a name that isn't empty come first, since size() - 1 and back() below rely
    // on them. "lvgl-i1" and "lvgl-i8" match; "lvgl9-i8" and "lvgl9-a1" don't, as they differ
    // before the digit.
    return a.size() == b.size() && !a.empty() &&
           a.compare(0, a.size() - 1, b, 0, b.size() - 1) == 0 &&
           std::isdigit(static_cast<unsigned char>(a.back())) != 0 &&
           std::isdigit(static_cast<unsigned char>(b.back())) != 0;
}

// The names one after another, ", " between them, lastjoin before the last.
std::string joined(const std::vector<std::string> &names, const char *lastjoin)
{
    std::string text;
    // The last name is known by its address, not its text, so an equal name earlier in the list
    // would still get a comma. The first name gets nothing before it, even when it is also the
    // last.
    for (const std::string &name : names)
        text += (text.empty() ? "" : &name == &names.back() ? lastjoin : ", ") + name;
    return text;
}

} // namespace

const target *targetnamed(const std::string &name)
{
    // An exact match, case included; the first row wins if two share a name.
    const target *found = std::find_if(std::begin(targets), std::end(targets),
                                       [&](const target &known) { return name == known.name; });
    // The pointer leads into the constant table, so it stays valid for the whole run and the
    // caller must not free it.
    return found == std::end(targets) ? nullptr : found;
}

std::vector<std::pair<std::string, std::string>> optionsof(const target &chosen)
{
    std::vector<std::pair<std::string, std::string>> options;
    // Words are split at white space alone, with no quoting, so an option's value in the table
    // can't hold a space.
    std::istringstream words(chosen.options);
    for (std::string word; words >> word;) {
        const std::size_t equals = word.find('=');
        // Skips the two dashes, which each word must have: substr throws on a word shorter than 2.
        // For "--bits=1" the sign is at 6, so the name is the 4 characters "bits" and the value
        // starts at 7. Without a sign, npos as the length takes the whole rest, as in "pages".
        options.emplace_back(word.substr(2, equals == std::string::npos ? equals : equals - 2),
                             equals == std::string::npos ? "" : word.substr(equals + 1));
    }
    return options;
}

std::string targetnames()
{
    std::vector<std::string> mono, colour;
    for (std::size_t i = 0; i < std::size(targets);) {
        // a run of names that end in their own digit, as lvgl-i1 to lvgl-i8, is its ends
        std::size_t last = i;
        // Each later name is compared with the first of the run, and the bound is tested before
        // targets[last + 1] is read.
        while (last + 1 < std::size(targets) && sameexceptdigit(targets[i], targets[last + 1]))
            ++last;
        // Only three names or more become a range. In a run of two, last is i + 1, so the first is
        // listed alone and the second gets its own turn.
        const std::string name = last >= i + 2
                                     ? std::string(targets[i].name) + " to " + targets[last].name
                                     : targets[i].name;
        (targets[i].colourdisplay ? colour : mono).push_back(name);
        // Must use the same test as the name above, or names would be skipped or listed twice. The
        // whole range went to the list of its first row, so the rows of a run need the same
        // colourdisplay.
        i = last >= i + 2 ? last + 1 : i + 1;
    }
    return joined(mono, ", ") + "; for colour displays " + joined(colour, " or ");
}

std::string targetlist()
{
    std::string text = "Targets of --for=TARGET: the options that each one's drawing call needs,\n"
                       "and what it serves.\n";
    for (const target &known : targets) {
        // Two spaces and the name must leave at least one space before column 16, so names of up
        // to 13 characters share the line with their options. "adafruit-gfx" takes 14 columns and
        // gets 2 spaces; "lvgl9-rgb565a8" would fill all 16 and stands alone. The test also keeps
        // the unsigned count of spaces from wrapping round.
        const std::string name = known.name;
        // a name too long for its column stands on a line of its own
        const std::string head = name.size() + 2 < 16
                                     ? "\n  " + name + std::string(16 - 2 - name.size(), ' ')
                                     : "\n  " + name + "\n" + std::string(16, ' ');
        // The head already fills the first 16 columns, so the first margin of the options is cut
        // off; their further lines and the text of what the target serves keep theirs.
        text += head + wrapped(known.options, 16).substr(16) + wrapped(known.serves, 16);
    }
    return text;
}
