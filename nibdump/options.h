// nibdump: what a command line asks of a run, parsed once: each picture's declaration
// and the form of its pixels, and why a request can't be met.
#ifndef NIBDUMP_OPTIONS_H
#define NIBDUMP_OPTIONS_H

#include "console/tooldescription.h"
#include "nibdump/picture/pixelform.h"
#include "nibdump/preview/preview.h"
#include "nibdump/write/writer.h"

#include <string>
#include <utility>
#include <vector>

struct dumpsettings {
    std::vector<declaration> declarations; // one a picture, in the order given
    pixelform form;
    previewstyle preview = previewstyle::none; // each picture drawn from its text
};

// The settings that request asks for by its inputs and options: the declarations of
// naming's declarationsfor, and the pixel form of the options "for" (a target's
// options, to which those given beside it add), "bits" (the last counts), "no-invert",
// "row-aligned", "pages", "lsb-first", "tiles", "grey", "dither", "palette" and
// "palette-first", 4-bit inverted pixels run on without them; and the preview that
// "preview" asks for, in colour, or with "text" as text. The usage error, in one line, if the
// request can't be met; empty if it can.
std::string dumpsettingsfor(const toolrequest &request, dumpsettings &settings);

// What options ask to be printed instead of a run: the targets' table for --for=list;
// empty where they ask for none.
std::string dumplisting(const std::vector<std::pair<std::string, std::string>> &options);

#endif
