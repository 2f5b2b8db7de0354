// The console layer: the parts of a file's name, and names made after another.
#include "filenames.h"

namespace {

// What ends a folder's name in a path.
#ifdef _WIN32
const char separators[] = "/\\:";
#else
const char separators[] = "/";
#endif

// The file name's start in name, after its folders.
std::size_t filenamestart(const std::string &name)
{
    const std::size_t slash = name.find_last_of(separators);
    return slash == std::string::npos ? 0 : slash + 1;
}

// Where name's last extension starts: a dot in its file name, not the first character;
// name's end if there is none.
std::size_t extensionstart(const std::string &name)
{
    const std::size_t start = filenamestart(name);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot <= start ? name.size() : dot;
}

} // namespace

std::string filenameof(const std::string &path)
{
    return path.substr(filenamestart(path));
}

std::string stemof(const std::string &path)
{
    const std::size_t start = filenamestart(path);
    return path.substr(start, extensionstart(path) - start);
}

std::string withextension(const std::string &input, const std::string &extension)
{
    return input.substr(0, extensionstart(input)) + extension;
}

std::string beforeextension(const std::string &input, const std::string &mark)
{
    const std::size_t start = extensionstart(input);
    return input.substr(0, start) + mark + input.substr(start);
}
