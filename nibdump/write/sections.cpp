// nibdump: a text as a list of sections written in turn.
#include "sections.h"

#include <algorithm>

// Finds arrays already written and runs the sections in order over one shared record of them.
const writtenarray *writtenarrays::named(const std::string &name) const
{
    const auto found = std::find_if(arrays.begin(), arrays.end(),
                                    [&](const writtenarray &array) { return array.name == name; });
    // The pointer leads into the vector, so a later add may leave it dangling.
    return found != arrays.end() ? &*found : nullptr;
}

bool writesections(blockwriter &textfile, const sectionlist &sections)
{
    writtenarrays written;
    return std::all_of(sections.begin(), sections.end(), [&](const std::unique_ptr<section> &each) {
        return each->write(textfile, written);
    });
}
