// The console layer: the answers typed at the prompts, and the rule that tells a
// UTF-8 name.
#include "answers.h"

#include <cstdint>

namespace {

// Blank, tab, line end, vertical tab, form feed or carriage return.
bool iswhite(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

void answerreader::skipline()
{
    for (int c = get(); c != EOF && c != '\n';)
        c = get();
}

std::string readname(answerreader &answers, bool (*exists)(const std::string &))
{
    int c = answers.get();
    while (c != EOF && iswhite(c))
        c = answers.get();
    std::string word;
    if (c != '"' && c != '\'') {
        while (c != EOF && !iswhite(c)) {
            word += static_cast<char>(c);
            c = answers.get();
        }
        if (c != EOF)
            answers.putback(std::string(1, static_cast<char>(c))); // the white space stays
        return word;
    }
    // A quoted answer: the rest of its line shows whether a closing quote follows.
    const char quote = static_cast<char>(c);
    std::string line(1, quote);
    for (c = answers.get(); c != EOF && c != '\n'; c = answers.get())
        line += static_cast<char>(c);
    if (c == '\n')
        line += '\n';
    std::size_t wordend = 0;
    while (wordend < line.size() && !iswhite(static_cast<unsigned char>(line[wordend])))
        ++wordend;
    word = line.substr(0, wordend);
    const std::size_t closing = line.find(quote, 1);
    if (closing == std::string::npos || exists(word)) {
        answers.putback(line.substr(wordend));
        return word;
    }
    answers.putback(line.substr(closing + 1));
    return line.substr(1, closing - 1);
}

bool readsasutf8(const std::string &name)
{
    bool beyondascii = false;
    for (std::size_t at = 0; at < name.size();) {
        const auto lead = static_cast<unsigned char>(name[at]);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        beyondascii = true;
        // The bytes that follow a lead byte, the bits it holds, the least code point
        // of that length (anything less is an overlong form).
        std::size_t more = 3;
        std::uint32_t point = lead & 0x07u;
        std::uint32_t least = 0x10000;
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
            point = lead & 0x1Fu;
            least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            point = lead & 0x0Fu;
            least = 0x800;
        } else if (lead < 0xF0 || lead > 0xF4) {
            return false;
        }
        if (name.size() - at <= more)
            return false;
        for (std::size_t k = 1; k <= more; ++k) {
            const auto follower = static_cast<unsigned char>(name[at + k]);
            if ((follower & 0xC0u) != 0x80u)
                return false;
            point = point << 6 | (follower & 0x3Fu);
        }
        if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        at += more + 1;
    }
    return beyondascii;
}
