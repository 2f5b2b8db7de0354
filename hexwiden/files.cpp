// hexwiden: the answers typed at the prompts, and the end of a run.
#include "hexwiden.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <new>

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
    if (c != '"') {
        while (c != EOF && !iswhite(c)) {
            word += static_cast<char>(c);
            c = answers.get();
        }
        if (c != EOF)
            answers.putback(std::string(1, static_cast<char>(c))); // the white space stays
        return word;
    }
    // A quoted answer: the rest of its line shows whether a closing quote follows.
    std::string line(1, '"');
    for (c = answers.get(); c != EOF && c != '\n'; c = answers.get())
        line += static_cast<char>(c);
    if (c == '\n')
        line += '\n';
    std::size_t wordend = 0;
    while (wordend < line.size() && !iswhite(static_cast<unsigned char>(line[wordend])))
        ++wordend;
    word = line.substr(0, wordend);
    const std::size_t closing = line.find('"', 1);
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

bool waitsbeforeclosing(unsigned long consoleprocesses, bool inputisconsole)
{
    return consoleprocesses == 1 && inputisconsole;
}

int endrun(answerreader &answers)
{
    if (consolewindowofitsown()) {
        std::printf("Press Enter to close this window.\n");
        std::fflush(stdout);
        answers.skipline(); // what was typed after the last answer
        answers.skipline();
    }
    return 0;
}

bool holdsnul(const std::string &name)
{
    return name.find('\0') != std::string::npos;
}

namespace {

// The answers of the run, for its end when memory runs out; set by main through
// endrunwhenoutofmemory.
answerreader *runanswers = nullptr;

[[noreturn]] void outofmemory()
{
    std::printf("Not enough memory\n");
    std::exit(runanswers ? endrun(*runanswers) : 0);
}

} // namespace

void endrunwhenoutofmemory(answerreader &answers)
{
    runanswers = &answers;
    std::set_new_handler(outofmemory);
}

std::FILE *memorychecked(std::FILE *file)
{
    if (!file && errno == ENOMEM) {
        if (const std::new_handler handler = std::get_new_handler())
            handler();
        throw std::bad_alloc();
    }
    return file;
}
