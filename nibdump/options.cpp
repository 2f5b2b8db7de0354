// nibdump: what a command line asks of a run, parsed once: each picture's declaration
// and the form of its pixels, and why a request can't be met.
#include "options.h"
#include "naming.h"

namespace {

// The pixel form that request's options ask for; the usage error, or empty.
std::string pixelformfor(const toolrequest &request, pixelform &form)
{
    form = pixelform();
    for (const auto &option : request.options) {
        if (option.first == "bits") {
            const std::string &value = option.second;
            if (value != "1" && value != "2" && value != "4" && value != "8")
                return std::string("invalid bits") +
                       (isprintableline(value) ? " " + quoted(value) : "") +
                       ": a pixel takes 1, 2, 4 or 8 bits";
            form.bits = static_cast<unsigned int>(value[0] - '0');
        } else if (option.first == "no-invert") {
            form.invert = false;
        } else if (option.first == "row-aligned") {
            form.rowaligned = true;
        } else if (option.first == "pages") {
            form.pages = true;
        }
    }
    if (form.pages && form.bits != 1)
        return "--pages lays out pixels of 1 bit: give --bits=1 too";
    return "";
}

} // namespace

std::string dumpsettingsfor(const toolrequest &request, dumpsettings &settings)
{
    const std::string error = pixelformfor(request, settings.form);
    return error.empty() ? declarationsfor(request, settings.declarations) : error;
}
