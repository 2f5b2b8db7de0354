// nibdump: what a command line's options choose, read by the option table's rows.
#ifndef NIBDUMP_CHOICES_H
#define NIBDUMP_CHOICES_H

#include "nibdump/picture/pixelform.h"
#include "targets.h"

#include <optional>
#include <string>

// What a command line's options choose, the last of each counting: the pixel form,
// the target whose form the others add to (as its option is written, for messages),
// the names and types that declare the pictures, and the preview (its value, empty
// for none).
struct dumpchoices {
    pixelform form;
    const target *aimed = nullptr;
    std::string aimedoption; // "--for=ssd1306"
    std::optional<std::string> name;
    std::optional<std::string> type;
    std::optional<std::string> palettetype;
    std::optional<std::string> preview;
};

#endif
