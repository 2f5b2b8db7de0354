// nibdump: LVGL's image descriptors.
#include "descriptor.h"
#include "nibdump/picture/colourformats.h"

namespace {

// True where the form writes indices of a palette of bgra8888 in front, as LVGL's
// indexed images hold them: rows on bytes of their own, not inverted.
bool indexedimage(const pixelform &form)
{
    // Pixels of 8 bits end each row on a whole byte by themselves; smaller ones do so at any width
    // only with rowaligned.
    return !form.colourpixels() && !form.alphamap && !form.grey && form.alpha == 0 &&
           form.palette == paletteformat::bgra8888 && form.palettefirst && !form.invert &&
           (form.rowaligned || form.bits == 8) && !form.pages && !form.lsbfirst &&
           !form.tiles.any();
}

// True where each pixel is its colour of format and nothing more, in LVGL's order.
bool plaincolour(const pixelform &form, paletteformat format)
{
    // Both byte orders of rgb565 pass here, so the caller has to tell them apart: lvgl9format
    // gives each its own name, lvgl8format one name to both.
    return form.pixelcolours == format && form.alpha == 0 && !form.tiles.any() &&
           (format == paletteformat::rgb565 || !form.swapbytes);
}

// Tries the forms in turn and returns at the first that fits. An empty result means that the
// version has no format for these bytes, which descriptorerror turns into a message.
std::string lvgl9format(const pixelform &form)
{
    const std::string prefix = "LV_COLOR_FORMAT_";
    if (plaincolour(form, paletteformat::rgb565))
        return prefix + (form.swapbytes ? "RGB565_SWAPPED" : "RGB565");
    // LVGL names channels from the highest bits down, the form by bytes in memory: blue, green,
    // red is RGB888, and with 0xff after them ARGB8888.
    if (plaincolour(form, paletteformat::bgr888))
        return prefix + "RGB888";
    if (plaincolour(form, paletteformat::bgra8888))
        return prefix + "ARGB8888";
    // plaincolour refuses any form with alpha, so this one is tested by itself: the alpha has to
    // stand after the colours, not after each pixel.
    if (form.pixelcolours == paletteformat::rgb565 && !form.swapbytes && form.alpha == 8 &&
        form.alphaat == alphaplace::after && !form.tiles.any())
        return prefix + "RGB565A8";
    if (form.alphamap && !form.tiles.any() && !form.lsbfirst)
        return prefix + "A" + std::to_string(form.bits);
    // Grey is named at 8 bits only. Grey of 4 bits passes this test by, fails indexedimage as
    // well, and gets the empty name.
    if (form.grey && form.bits == 8 && !form.invert && form.alpha == 0 && !form.tiles.any() &&
        !form.pages && form.palette == paletteformat::none)
        return prefix + "L8";
    if (indexedimage(form))
        return prefix + "I" + std::to_string(form.bits);
    return "";
}

std::string lvgl8format(const pixelform &form)
{
    const std::string prefix = "LV_IMG_CF_";
    if (plaincolour(form, paletteformat::rgb565))
        return prefix + "TRUE_COLOR";
    // Two bytes of colour and one of alpha make 3 bytes a pixel. The bgra8888 form below takes the
    // same name, as LVGL 8 tells the two apart by the colour depth it is built with.
    if (form.pixelcolours == paletteformat::rgb565 && form.alpha == 8 &&
        form.alphaat == alphaplace::each && !form.tiles.any())
        return prefix + "TRUE_COLOR_ALPHA";
    if (plaincolour(form, paletteformat::bgra8888))
        return prefix + "TRUE_COLOR_ALPHA";
    if (form.alphamap && !form.tiles.any() && !form.lsbfirst)
        return prefix + "ALPHA_" + std::to_string(form.bits) + "BIT";
    if (indexedimage(form))
        return prefix + "INDEXED_" + std::to_string(form.bits) + "BIT";
    return "";
}

// The options that make the form, as a usage error names it: "--colour=rgb332".
std::string formname(const pixelform &form)
{
    // Inverted pixels are the default, so it is their absence that is named: 4 bits, not inverted,
    // with a bgra8888 palette gives "--bits=4 --no-invert --palette=bgra8888".
    std::string name;
    if (form.colourpixels())
        name = "--colour=" + std::string(colourformatof(form.pixelcolours).name) +
               (form.swapbytes ? " --swap-bytes" : "");
    else if (form.alphamap)
        return "--alpha=" + std::to_string(form.bits);
    else
        name = "--bits=" + std::to_string(form.bits) + (form.grey ? " --grey" : "") +
               (form.invert ? "" : " --no-invert") +
               (form.palette != paletteformat::none
                    ? " --palette=" + std::string(colourformatof(form.palette).name)
                    : "") +
               (form.palettefirst ? " --palette-first" : "") +
               (form.rowaligned ? " --row-aligned" : "") + (form.pages ? " --pages" : "") +
               (form.lsbfirst ? " --lsb-first" : "");
    // An alpha map has returned by now, its bits already named by --alpha, so this adds the alpha
    // that goes with colours or indices.
    if (form.alpha > 0)
        name += " --alpha=" + std::to_string(form.alpha) +
                (form.alphaat == alphaplace::after  ? " --alpha-after"
                 : form.alphaat == alphaplace::each ? " --alpha-each"
                                                    : "");
    if (form.tiles.any())
        name += " --tiles=" + std::to_string(form.tiles.width) + "x" +
                std::to_string(form.tiles.height);
    return name;
}

// The bytes of a row of the picture's pixels, as LVGL 9's stride counts them.
std::uint64_t strideof(geometry size, const pixelform &form)
{
    // Neither alpha nor a palette in front counts: a row of 100 rgb565 pixels is 200 bytes,
    // whether or not alpha levels follow the picture.
    const auto width = static_cast<std::uint64_t>(size.width);
    if (form.colourpixels())
        return width * colourformatof(form.pixelcolours).bytes();
    return rowbytesfor(width, form.bits);
}

} // namespace

std::string lvglcolourformat(const pixelform &form)
{
    switch (form.descriptor) {
    case descriptorkind::lvgl9:
        return lvgl9format(form);
    case descriptorkind::lvgl8:
        return lvgl8format(form);
    case descriptorkind::none:
        break;
    }
    return "";
}

std::string descriptorerror(const pixelform &form)
{
    // The form has to ask for a descriptor: with descriptorkind::none the format is empty too, and
    // the message would name lvgl8.
    if (!lvglcolourformat(form).empty())
        return "";
    const bool nine = form.descriptor == descriptorkind::lvgl9;
    return std::string("--descriptor=") + (nine ? "lvgl9" : "lvgl8") + ": LVGL " +
           (nine ? "9" : "8") + " has no image of the form " + formname(form);
}

std::string descriptorrefusal(geometry size, const pixelform &form, std::uint64_t databytes)
{
    if (form.descriptor == descriptorkind::none)
        return "";
    const bool nine = form.descriptor == descriptorkind::lvgl9;
    // The largest side is 2^16 - 1 = 65535 for version 9 and 2^11 - 1 = 2047 for version 8.
    const unsigned int sidebits = nine ? 16 : 11;
    const struct {
        const char *field;
        std::uint64_t value;
        unsigned int bits;
    } fields[] = {
        {"width", size.width, sidebits},
        {"height", size.height, sidebits},
        {"stride", nine ? strideof(size, form) : 0, 16},
        {"data_size", databytes, 32},
    };
    // The first field that is too large is the one reported. A width of 2048 is refused for LVGL
    // 8, as 2048 > 2047. Its stride is given as 0 above, which passes, since that descriptor has
    // no such field.
    for (const auto &field : fields) {
        const std::uint64_t limit = (std::uint64_t{1} << field.bits) - 1;
        if (field.value <= limit)
            continue;
        return "Picture of " + std::to_string(size.width) + " x " + std::to_string(size.height) +
               " pixels is too large for --descriptor=" + (nine ? "lvgl9" : "lvgl8") + ": its " +
               field.field + " of " + std::to_string(field.value) + " takes " +
               std::to_string(field.bits) + " bits, at most " + std::to_string(limit);
    }
    return "";
}

void writelvglinclude(blockwriter &textfile)
{
    textfile.write("#include \"lvgl.h\"\n\n");
}

declaration mapdeclaration(const declaration &declared)
{
    // The copy's palettename() and alphaname() follow the new name: "heart" gives "heart_map",
    // "heart_map_palette" and "heart_map_alpha". The plain name stays free for the descriptor.
    declaration data = declared;
    data.name += "_map";
    return data;
}

void writedescriptor(blockwriter &textfile, const declaration &declared, geometry size,
                     const pixelform &form, std::uint64_t databytes)
{
    // The data's name comes from mapdeclaration, so the array has to be declared with it too, or
    // the descriptor would point at a name that does not exist.
    writedescriptor(textfile, declared, declared.name, mapdeclaration(declared).name, size, form,
                    databytes);
}

std::string descriptortype(const declaration &declared, const pixelform &form)
{
    // A picture type without const still gives a constant descriptor: "static char" becomes
    // "static const lv_image_dsc_t".
    return declared.constant(form.descriptor == descriptorkind::lvgl9 ? "lv_image_dsc_t"
                                                                      : "lv_img_dsc_t");
}

void writedescriptor(blockwriter &textfile, const declaration &declared, const std::string &name,
                     const std::string &data, geometry size, const pixelform &form,
                     std::uint64_t databytes)
{
    const std::string width = std::to_string(size.width);
    const std::string height = std::to_string(size.height);
    const std::string bytes = std::to_string(databytes);
    const std::string format = lvglcolourformat(form);
    // The values are matched to LVGL's fields by position alone, so their order must stay that of
    // the struct. An empty format would leave a gap between two commas, so descriptorerror has to
    // be asked before this is called.
    if (form.descriptor == descriptorkind::lvgl9) {
        textfile.write(descriptortype(declared, form) + " " + name +
                       " = {\n    {LV_IMAGE_HEADER_MAGIC, " + format + ", 0, " + width + ", " +
                       height + ", " + std::to_string(strideof(size, form)) +
                       ", 0}, /* magic, cf, flags, w, h, stride */\n    " + bytes +
                       ", /* data_size */\n    " + data + ",\n};\n");
        return;
    }
    textfile.write(descriptortype(declared, form) + " " + name + " = {\n    {" + format +
                   ", 0, 0, " + width + ", " + height +
                   "}, /* cf, always_zero, reserved, w, h */\n    " + bytes +
                   ", /* data_size */\n    " + data + ",\n};\n");
}
