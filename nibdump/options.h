// nibdump: what a command line asks of a run, parsed once: each picture's declaration
// and the form of its pixels, and why a request can't be met.
#ifndef NIBDUMP_OPTIONS_H
#define NIBDUMP_OPTIONS_H

#include "console/tooldescription.h"
#include "nibdump/picture/pixelform.h"
#include "nibdump/preview/preview.h"
#include "nibdump/write/declaration.h"

#include <string>
#include <utility>
#include <vector>

struct dumpsettings {
    std::vector<declaration> declarations; // one a picture, in the order given
    pixelform form;
    previewstyle preview = previewstyle::none; // each picture drawn from its text
};

// The settings that request asks for by its inputs and options, as the option table's
// rows choose them (optiontable.h): the pixel form (a target's, to which the options
// given beside it add; 4-bit inverted pixels run on without any), the declarations of
// naming's declarationsfor, and the preview. The usage error, in one line, if the
// request can't be met: a value an option can't take, an option that contradicts the
// target, a rule between options broken, or a name or type refused; empty if it can.
std::string dumpsettingsfor(const toolrequest &request, dumpsettings &settings);

// What options ask to be printed instead of a run: the targets' table for --for=list;
// empty where they ask for none.
std::string dumplisting(const std::vector<std::pair<std::string, std::string>> &options);

#endif
