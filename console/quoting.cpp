// The console layer: names and words as a line shows them, so that every byte of them
// shows and none can move the cursor.
#include "quoting.h"

#include <algorithm>
#include <cstddef>

namespace {

bool iscontrol(unsigned char c)
{
    return c < 0x20 || c == 0x7f;
}

// The length of the valid UTF-8 sequence (or, unless utf8, the byte) that starts at
// text[at] and holds no control character, or 0 if none does.
std::size_t sequenceat(const std::string &text, std::size_t at, bool utf8 = true)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80 || !utf8)
        return iscontrol(lead) ? 0 : 1;
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    // No overlong form, no surrogate, nothing past U+10FFFF.
    const unsigned char second = byte(1);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

// A byte in the shell's $'...' form: a named escape, or three octal digits.
std::string escaped(unsigned char c)
{
    const char *const named[] = {"\\a", "\\b", "\\t", "\\n", "\\v", "\\f", "\\r"};
    if (c >= '\a' && c <= '\r')
        return named[c - '\a'];
    if (c == '\'')
        return "\\'";
    const char digits[] = {'\\', static_cast<char>('0' + (c >> 6)),
                           static_cast<char>('0' + (c >> 3 & 7)), static_cast<char>('0' + (c & 7)),
                           '\0'};
    return digits;
}

} // namespace

bool showsasitstands(const std::string &text, bool utf8)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequenceat(text, at, utf8);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::string shown(const std::string &text, bool utf8)
{
    return showsasitstands(text, utf8) ? text : quoted(text, utf8);
}

std::string quoted(const std::string &text, bool utf8)
{
    if (showsasitstands(text, utf8))
        return "'" + text + "'";
    // Runs of bytes that show between '...', the others between $'...'; a quote among
    // the first ends its run as the shell's '\'' does.
    std::string result;
    std::size_t at = 0;
    while (at < text.size()) {
        std::string plain;
        for (std::size_t length;
             at < text.size() && (length = sequenceat(text, at, utf8)) > 0 && text[at] != '\'';
             at += length)
            plain += text.substr(at, length);
        if (!plain.empty())
            result += "'" + plain + "'";
        std::string escapes;
        for (; at < text.size() && (sequenceat(text, at, utf8) == 0 || text[at] == '\''); ++at)
            escapes += escaped(static_cast<unsigned char>(text[at]));
        if (!escapes.empty())
            result += "$'" + escapes + "'";
    }
    return result;
}

bool isprintableline(const std::string &text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

std::string shownvalue(const std::string &value)
{
    return isprintableline(value) ? " " + quoted(value) : "";
}
