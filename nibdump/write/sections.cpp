// nibdump: a text as a list of sections written in turn.
#include "sections.h"

const writtenarray *writtenarrays::named(const std::string &name) const
{
    for (const writtenarray &array : arrays)
        if (array.name == name)
            return &array;
    return nullptr;
}

bool writesections(blockwriter &textfile, const sectionlist &sections)
{
    writtenarrays written;
    for (const std::unique_ptr<section> &each : sections)
        if (!each->write(textfile, written))
            return false;
    return true;
}
