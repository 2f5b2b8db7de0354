// The console layer: the answers typed at the prompts.
#ifndef CONSOLE_ANSWERS_H
#define CONSOLE_ANSWERS_H

#include <cstddef>
#include <cstdio>
#include <string>

// The answers typed at the prompts, a character at a time; text that a reading took
// from the stream but did not use is read again first.
class answerreader {
  public:
    explicit answerreader(std::FILE *answers) : answers(answers) {}

    // The next character 0..255, or EOF.
    int get()
    {
        if (next < pending.size())
            return static_cast<unsigned char>(pending[next++]);
        return std::getc(answers);
    }
    // text to be read before what follows.
    void putback(const std::string &text)
    {
        pending = text + pending.substr(next);
        next = 0;
    }
    // Reads up to and including the next line end.
    void skipline();

  private:
    std::FILE *answers;
    std::string pending;
    std::size_t next = 0;
};

// One answer; empty at the end of input. A word up to white space, which stays unread;
// or, when the answer starts with a double or a single quote and its line holds
// another of the same, the text between the two, blanks included, unless the word as
// typed names a file that exists (told by exists). What follows a closing quote stays
// unread.
std::string readname(answerreader &answers, bool (*exists)(const std::string &));

// True if name is valid UTF-8 holding a byte above 127. On Windows such a name, when
// the answers don't come from the console, is taken as UTF-8.
bool readsasutf8(const std::string &name);

#endif
