// The console layer: text laid out in lines for a terminal.
#include "wrapping.h"

#include <sstream>

std::string wrapwords(const std::string &text, std::size_t width)
{
    std::istringstream words(text);
    std::string lines, line;
    for (std::string word; words >> word;) {
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return lines + line;
}
