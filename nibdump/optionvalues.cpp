// nibdump: how each option's value sets what it chooses.
#include "optionvalues.h"
#include "console/digits.h"
#include "console/quoting.h"
#include "nibdump/picture/colourformats.h"

namespace {

// True for the bits that a pixel, or an alpha level, takes: 1, 2, 4 or 8.
bool isbits(const std::string &value)
{
    // Whole strings are compared, so "04" and "+4" are refused. The callers rely on this when they
    // take the first character as the number.
    return value == "1" || value == "2" || value == "4" || value == "8";
}

// The sides of a size written WxH, each 1 to 65535; false where value writes none.
bool sidesof(const std::string &value, unsigned int &width, unsigned int &height)
{
    // The split is at the first small x. "8X8" has none and is refused, and "8x8x8" leaves "8x8"
    // as its height, which isn't a number.
    const std::size_t x = value.find('x');
    if (x == std::string::npos)
        return false;
    const long wide = numberof(value.substr(0, x), 65535),
               high = numberof(value.substr(x + 1), 65535);
    // This covers both the -1 of an unreadable side and a side of 0.
    if (wide <= 0 || high <= 0)
        return false;
    // The sides are stored only once both are known to be good, so a refused value leaves the
    // caller's size as it was.
    width = static_cast<unsigned int>(wide);
    height = static_cast<unsigned int>(high);
    return true;
}

} // namespace

std::string setbits(const std::string &value, pixelform &form)
{
    if (!isbits(value))
        return "invalid bits" + shownvalue(value) + ": a pixel takes 1, 2, 4 or 8 bits";
    form.bits = static_cast<unsigned int>(value[0] - '0');
    // Set even if the bits equal those the form had, so that the rule of --colour can tell that
    // --bits was given.
    form.indexform = true;
    return "";
}

std::string setalpha(const std::string &value, pixelform &form)
{
    if (!isbits(value))
        return "invalid alpha" + shownvalue(value) + ": an alpha level takes 1, 2, 4 or 8 bits";
    // indexform is left alone here, since alpha levels can go with --colour.
    form.alpha = static_cast<unsigned int>(value[0] - '0');
    return "";
}

std::string setbackground(const std::string &value, pixelform &form)
{
    unsigned char channels[3] = {};
    // The length is checked first because the loop reads up to value[6]. The loop stops at the
    // first pair that isn't hexadecimal.
    bool valid = value.size() == 7 && value[0] == '#';
    for (std::size_t i = 0; valid && i < 3; ++i) {
        const int high = hexvalue(static_cast<unsigned char>(value[1 + 2 * i]));
        const int low = hexvalue(static_cast<unsigned char>(value[2 + 2 * i]));
        valid = high >= 0 && low >= 0;
        // For #ff8000 the channels are 15 * 16 + 15 = 255, 8 * 16 + 0 = 128 and 0.
        channels[i] = static_cast<unsigned char>(valid ? high * 16 + low : 0);
    }
    if (!valid)
        return "invalid background" + shownvalue(value) +
               ": give a colour as #rrggbb, for example #000000";
    form.background = {channels[0], channels[1], channels[2]};
    return "";
}

std::string setdescriptor(const std::string &value, pixelform &form)
{
    if (value != "lvgl8" && value != "lvgl9")
        return "invalid descriptor" + shownvalue(value) + ": lvgl8 or lvgl9";
    form.descriptor = value == "lvgl8" ? descriptorkind::lvgl8 : descriptorkind::lvgl9;
    return "";
}

// The number that digits write, at most most; -1 where they write none, or a
// greater one.
long numberof(const std::string &digits, long most)
{
    // std::stol throws on text that isn't a number or is too long, so both are ruled out first.
    // With most at 65535, five digits are allowed: "00008" gives 8, "000008" is refused for its
    // length, and "99999" passes here but fails the comparison below. Signs and spaces are refused
    // too.
    if (digits.empty() || digits.size() > std::to_string(most).size() ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    const long number = std::stol(digits);
    return number <= most ? number : -1;
}

std::string settiles(const std::string &value, pixelform &form)
{
    if (!sidesof(value, form.tiles.width, form.tiles.height))
        return "invalid tiles" + shownvalue(value) + ": give a tile's size as WxH, for example 8x8";
    return "";
}

std::string setframes(const std::string &value, pixelform &form)
{
    // Only the width and height of the cells are written, so --frame-gap and --frame-margin may
    // come before or after --frames.
    if (!sidesof(value, form.frames.cells.width, form.frames.cells.height))
        return "invalid frames" + shownvalue(value) +
               ": give a frame's size as WxH, for example 16x16";
    return "";
}

std::string setrotate(const std::string &value, pixelform &form)
{
    if (value != "90" && value != "180" && value != "270")
        return "invalid rotation" + shownvalue(value) + ": 90, 180 or 270 degrees clockwise";
    // The value is one of three known words by now, so std::stoul can't throw.
    form.frames.turn.rotate = static_cast<unsigned int>(std::stoul(value));
    return "";
}

std::string setflip(const std::string &value, pixelform &form)
{
    if (value != "horizontal" && value != "vertical")
        return "invalid flip" + shownvalue(value) + ": horizontal or vertical";
    form.frames.turn.flip = value == "horizontal" ? flipping::horizontal : flipping::vertical;
    return "";
}

std::string setthreshold(const std::string &value, pixelform &form)
{
    const long threshold = numberof(value, 255);
    // Zero is a valid threshold, unlike a side of a size, so only a negative result is refused.
    if (threshold < 0)
        return "invalid threshold" + shownvalue(value) + ": a lightness from 0 to 255";
    form.threshold = static_cast<int>(threshold);
    return "";
}

std::string setpalette(const std::string &value, pixelform &form)
{
    const colourformat *known = colourformatnamed(value);
    if (!known)
        return "invalid palette" + shownvalue(value) + ": " + colourformatnames();
    form.palette = known->format;
    // Marks the form as one of palette indices, which the rule of --colour refuses.
    form.indexform = true;
    return "";
}

std::string setcolour(const std::string &value, pixelform &form)
{
    // The lookup and the list of names in the message are both given false; the two must stay
    // alike, or the message would offer formats that this option doesn't take.
    const colourformat *known = colourformatnamed(value, false);
    if (!known)
        return "invalid colour" + shownvalue(value) + ": " + colourformatnames(false);
    form.pixelcolours = known->format;
    return "";
}

std::string settarget(const std::string &value, dumpchoices &chosen)
{
    const target *found = targetnamed(value);
    if (!found)
        return "unknown target" + shownvalue(value) + ": --for=list lists them";
    const std::string written = "--for=" + value;
    // The found entries are compared, not the words, so giving the same target twice is allowed.
    if (chosen.aimed && found != chosen.aimed)
        return written + " contradicts " + chosen.aimedoption;
    chosen.aimed = found;
    // Kept as text for the messages, here and in choose, that name the target an option
    // contradicts.
    chosen.aimedoption = written;
    return "";
}

std::string listtargets(const std::string &value)
{
    // Any other value gives an empty text, which means that there is nothing to print and the run
    // goes on.
    return value == "list" ? targetlist() : "";
}
