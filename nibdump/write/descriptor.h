// nibdump: LVGL's image descriptors: the colour format that each version gives a form
// of pixels, and the descriptor written after a picture's data.
#ifndef NIBDUMP_WRITE_DESCRIPTOR_H
#define NIBDUMP_WRITE_DESCRIPTOR_H

#include "console/blockwriter.h"
#include "declaration.h"
#include "nibdump/picture/picture.h"
#include "nibdump/picture/pixelform.h"

#include <cstdint>
#include <string>

// The colour format that the form's descriptor names, as LVGL's headers spell it
// ("LV_COLOR_FORMAT_RGB565", "LV_IMG_CF_TRUE_COLOR"); empty where the version has none
// whose bytes the form writes.
std::string lvglcolourformat(const pixelform &form);

// Why the form's descriptor can't be written, naming the form, or empty.
std::string descriptorerror(const pixelform &form);

// The line that refuses a picture whose frames are of size, their data databytes
// bytes, where a field of the form's descriptor can't hold what it states (LVGL 8's
// width and height take 11 bits; LVGL 9's width, height and stride 16; the data's size
// 32), or empty.
std::string descriptorrefusal(geometry size, const pixelform &form, std::uint64_t databytes);

// The line that opens a text of descriptors: #include "lvgl.h".
void writelvglinclude(blockwriter &textfile);

// The declaration of a described picture's data: its name with "_map" after it.
declaration mapdeclaration(const declaration &declared);

// The descriptor of a picture of size named as declared, whose data (declared by
// mapdeclaration) take databytes bytes: LVGL 9's lv_image_dsc_t, with its magic and
// the stride, the bytes of a row; LVGL 8's lv_img_dsc_t. Its fields are given in
// their order, with no designators, so that C and C++ compile it alike.
void writedescriptor(blockwriter &textfile, const declaration &declared, geometry size,
                     const pixelform &form, std::uint64_t databytes);

// The descriptor named name, beside a picture declared as declared, of a picture of size
// whose data, databytes bytes, are data (an array's name, or one of its frames:
// "walk_map[2]").
void writedescriptor(blockwriter &textfile, const declaration &declared, const std::string &name,
                     const std::string &data, geometry size, const pixelform &form,
                     std::uint64_t databytes);

// The type of the form's descriptors, with the qualifiers of the picture's type, const
// among them: "static const lv_image_dsc_t".
std::string descriptortype(const declaration &declared, const pixelform &form);

#endif
