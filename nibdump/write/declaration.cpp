// nibdump: how a picture and what stands beside it are declared.
#include "declaration.h"

#include <algorithm>
#include <iterator>
#include <sstream>

namespace {

// True for the words of a type that say where and how it is kept, not what it holds:
// storage classes, qualifiers, and Arduino's PROGMEM.
bool qualifier(const std::string &word)
{
    static const char *const words[] = {"static",    "extern",       "const",         "volatile",
                                        "constexpr", "thread_local", "_Thread_local", "PROGMEM"};
    return std::any_of(std::begin(words), std::end(words),
                       [&](const char *known) { return word == known; });
}

} // namespace

std::string declaration::qualifiers() const
{
    std::istringstream words(type);
    std::string found;
    for (std::string word; words >> word;)
        if (qualifier(word))
            found += word + " ";
    return found;
}

std::string declaration::constant(const std::string &constanttype) const
{
    std::string kept = qualifiers();
    if (kept.compare(0, 6, "const ") != 0 && kept.find(" const ") == std::string::npos)
        kept += "const ";
    return kept + constanttype;
}
