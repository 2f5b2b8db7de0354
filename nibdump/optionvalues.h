// nibdump: how each option's value sets what it chooses: the pixel form, a name, a
// target; the usage error where the value can't be taken.
#ifndef NIBDUMP_OPTIONVALUES_H
#define NIBDUMP_OPTIONVALUES_H

#include "choices.h"
#include "console/quoting.h"
#include "nibdump/picture/pixelform.h"

#include <optional>
#include <string>

// The number that digits write, at most most; -1 where they write none, or a
// greater one.
long numberof(const std::string &digits, long most);

// Each sets the form as its option with value asks: the usage error, or empty.
std::string setbits(const std::string &value, pixelform &form);
std::string setalpha(const std::string &value, pixelform &form);
std::string setbackground(const std::string &value, pixelform &form);
std::string setdescriptor(const std::string &value, pixelform &form);
std::string settiles(const std::string &value, pixelform &form);
std::string setframes(const std::string &value, pixelform &form);
std::string setrotate(const std::string &value, pixelform &form);
std::string setflip(const std::string &value, pixelform &form);
std::string setthreshold(const std::string &value, pixelform &form);
std::string setpalette(const std::string &value, pixelform &form);
std::string setcolour(const std::string &value, pixelform &form);

// Sets the target that --for names; the usage error where there is none of that name,
// or another was named before.
std::string settarget(const std::string &value, dumpchoices &chosen);

// The targets' table where value asks for it ("list"), else empty.
std::string listtargets(const std::string &value);

// Sets the form's flag to value, for an option that takes none.
template <bool pixelform::*flag, bool value>
std::string setflag(const std::string &, pixelform &form)
{
    form.*flag = value;
    return "";
}

// True where the target's form has flag as it is, not as the option asks.
template <bool pixelform::*flag, bool value> bool aimedas(const pixelform &aimed, const pixelform &)
{
    return aimed.*flag == value;
}

// Sets an option of the indices' form: its flag, and the note that the form was asked.
template <bool pixelform::*flag> std::string setindexflag(const std::string &, pixelform &form)
{
    form.*flag = true;
    form.indexform = true;
    return "";
}

template <alphaplace place> std::string setalphaplace(const std::string &, pixelform &form)
{
    form.alphaat = place;
    return "";
}

// True where the target writes alpha levels in another place than place.
template <alphaplace place> bool aimedelsewhere(const pixelform &aimed, const pixelform &)
{
    return aimed.alpha != 0 && aimed.alphaat != place;
}

template <unsigned int framecells::*side>
std::string setspacing(const std::string &value, pixelform &form)
{
    const long pixels = numberof(value, 65535);
    if (pixels < 0)
        return std::string("invalid ") + (side == &framecells::gap ? "gap" : "margin") +
               shownvalue(value) + ": give a number of pixels, 0 to 65535";
    form.frames.cells.*side = static_cast<unsigned int>(pixels);
    return "";
}

// Sets the pixel form as setter does, for an option of the form.
template <std::string (*setter)(const std::string &, pixelform &)>
std::string onform(const std::string &value, dumpchoices &chosen)
{
    return setter(value, chosen.form);
}

// Keeps the value of an option that names or declares, or asks for a preview.
template <std::optional<std::string> dumpchoices::*field>
std::string keep(const std::string &value, dumpchoices &chosen)
{
    chosen.*field = value;
    return "";
}

#endif
