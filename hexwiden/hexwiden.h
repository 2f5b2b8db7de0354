// hexwiden: arrays of 2-bit pixels in a text file widened to arrays of 4-bit pixels.
#ifndef HEXWIDEN_H
#define HEXWIDEN_H

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

// ---- the text layer (textio.cpp) ----
// Array files follow the Windows text conventions on every platform: the file is
// opened in binary mode and this layer does the conventions itself.

const int endofinput = -1;

// Bytes read or written at a time by the programs. Tests and fuzzing choose small
// blocks, so that short inputs cross many block ends.
const std::size_t defaultblocksize = std::size_t{256} * 1024;

// Characters of an array file, read blocksize bytes at a time (at least 2): CR LF
// reads as LF, a lone CR stays CR, Ctrl-Z (0x1A) ends the input. A read error ends
// the input as well and is remembered.
class textreader {
  public:
    explicit textreader(std::FILE *file, std::size_t blocksize = defaultblocksize)
        : file(file), blocksize(blocksize), buffer(new unsigned char[blocksize]),
          next(buffer.get()), end(next)
    {
    }
    textreader(const textreader &) = delete;
    textreader &operator=(const textreader &) = delete;

    // The next character 0..255, or endofinput.
    int get()
    {
        if (next < end && *next != '\r')
            return *next++;
        return getslow();
    }
    // The character that get would give next, left unread.
    int peek()
    {
        if (next < end && *next != '\r')
            return *next;
        return peekslow();
    }
    bool readfailed() const { return failed; }

    // The unread bytes of the buffer as stored, count of them, none a Ctrl-Z: for a
    // scan to which a CR LF pair, like its CR and its LF, is white space.
    const unsigned char *unread(std::size_t &count) const
    {
        count = static_cast<std::size_t>(end - next);
        return next;
    }
    // Moves past count of the unread bytes.
    void skip(std::size_t count) { next += count; }

  private:
    static const unsigned char ctrlz = 0x1A;
    int getslow();
    int peekslow();
    bool fill();

    std::FILE *file;
    const std::size_t blocksize;
    std::unique_ptr<unsigned char[]> buffer;
    unsigned char *next; // the unread bytes of the buffer, up to end
    unsigned char *end;
    bool ended = false;
    bool failed = false;
};

// Characters into an array file: every LF is stored as CR LF. Bytes are gathered
// in a block of blocksize bytes (at least minimumblock) and written whole; a failed
// write is remembered and ends writing.
class textwriter {
  public:
    static constexpr char lineend[2] = {'\r', '\n'};
    static const std::size_t minimumblock = 64; // room is never asked for more

    explicit textwriter(std::FILE *file, std::size_t blocksize = defaultblocksize)
        : file(file), buffer(new unsigned char[blocksize]), next(buffer.get()),
          end(next + blocksize)
    {
    }
    textwriter(const textwriter &) = delete;
    textwriter &operator=(const textwriter &) = delete;

    void put(int c)
    {
        if (end - next < 2)
            drain();
        if (c == '\n') {
            next[0] = lineend[0];
            next[1] = lineend[1];
            next += 2;
        } else {
            *next++ = static_cast<unsigned char>(c);
        }
    }
    // Room to write bytes into as they stand, with no line-end translation: want bytes
    // at least (no more than minimumblock), its start, and its end in limit. commit(to)
    // then takes the bytes written, up to to.
    unsigned char *room(std::size_t want, unsigned char *&limit)
    {
        if (static_cast<std::size_t>(end - next) < want)
            drain();
        limit = end;
        return next;
    }
    void commit(unsigned char *to) { next = to; }
    // Writes what is gathered; false once any write has failed.
    bool flush();

  private:
    void drain();

    std::FILE *file;
    std::unique_ptr<unsigned char[]> buffer;
    unsigned char *next; // the gathered bytes are those before next
    unsigned char *const end;
    bool failed = false;
};

// ---- C text: comments and literals (ctext.cpp) ----
// Read as a C compiler reads them, so that braces and digits inside them count for
// nothing.

// True if c, after a "/", makes the two a comment's start: "/*" or "//".
constexpr bool startscomment(int c)
{
    return c == '*' || c == '/';
}

// The rest of a comment whose "/" has been read and whose "*" or "/" comes next: up
// to its "*/", or up to its line end, which is left unread. Each character goes to
// copy unless it is null. False if the input ends inside a "/*" comment.
bool passcomment(textreader &in, textwriter *copy);

// The rest of a string or character literal whose opening quote has been read,
// copied: up to the same quote, or to a line end (copied too), a backslash taking
// the character after it along. False if the input ends inside it.
bool copyliteral(textreader &in, textwriter &out, int quote);

// ---- the numbers (widen.cpp) ----

// The byte whose bit pairs 7-6, 5-4, 3-2 and 1-0 each repeat bits 3, 2, 1 and 0
// of nibble; higher bits of nibble are ignored.
constexpr int expandnibble(int nibble)
{
    return (nibble & 8 ? 0xC0 : 0) + (nibble & 4 ? 0x30 : 0) + (nibble & 2 ? 0x0C : 0) +
           (nibble & 1 ? 0x03 : 0);
}

const int entrylength = 12; // "0x%02x, " twice
const int linelength = 4;   // numbers on a line of entries

// For every byte value its two entries, high nibble first, then a line end: the text
// for one number, copied in one move, the line end to be kept only after the fourth
// number of a line.
struct entrytable {
    char text[256][16];
};

constexpr entrytable makeentries()
{
    const char digits[] = "0123456789abcdef";
    entrytable table{};
    for (int value = 0; value < 256; ++value) {
        char *entry = table.text[value];
        const int halves[2] = {expandnibble(value >> 4), expandnibble(value)};
        for (int half : halves) {
            entry[0] = '0';
            entry[1] = 'x';
            entry[2] = digits[half >> 4];
            entry[3] = digits[half & 15];
            entry[4] = ',';
            entry[5] = ' ';
            entry += 6;
        }
        entry[0] = textwriter::lineend[0];
        entry[1] = textwriter::lineend[1];
    }
    return table;
}

inline constexpr entrytable numberentries = makeentries();

// The two entries of value at written, and a line end after the fourth number of a line;
// valuecount counts the numbers on the line. Gives the end of what it wrote.
inline unsigned char *putnumber(unsigned char *written, int value, int &valuecount)
{
    std::memcpy(written, numberentries.text[value], sizeof numberentries.text[0]);
    valuecount = (valuecount + 1) % linelength;
    return written + entrylength + (valuecount == 0 ? sizeof textwriter::lineend : 0);
}

// Blank, tab, line end, vertical tab, form feed or carriage return.
constexpr bool iswhite(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A character that can start a number: a hex digit or a sign.
constexpr bool startsnumber(int c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '+' ||
           c == '-';
}

// One number scanned inside an array, and the character right after it.
struct scanresult {
    bool found;          // false: no hex digit where a number should stand
    unsigned char value; // the low 8 bits of the number, when found
    int separator;       // the character that ended the scan, already read, or endofinput
};

// White space, an optional sign, an optional "0x"/"0X", then hex digits gathered
// into 32 bits (high ones shift out), "-" negating in two's complement. A comment
// reads as one blank: it may stand in the white space, or be the separator (' ').
scanresult scannumber(textreader &in);

// How the numbers inside arrays are scanned; both give the same bytes for every input.
enum class numberscan {
    vector, // the common forms 64 bytes at a time where the processor can (x86-64)
    scalar, // a number at a time
};

// The numbers of one array level, each written as two entries "0x%02x, " of its
// expanded nibbles, high nibble first, a line end after the fourth on a line;
// valuecount counts the numbers on the line. Reads up to a "{" or "}" standing where
// a number or a separator may, and gives it; or gives endofinput, also when the input
// ends inside a comment.
int convertvalues(textreader &in, textwriter &out, int &valuecount, numberscan scan);

// ---- the vector scan (vectorscan.cpp) ----

// Converts numbers of the common forms, white space, an optional "0x" or "0X", hex
// digits, then a comma or a white space character as separator, straight from the
// reader's buffer into the writer's, 64 bytes of input at a time. Stops, leaving it
// unread, at a number of any other form (a brace or a "/" as separator among them),
// where no more than 64 bytes are left in the buffer, or where the writer's block is
// nearly full; at once on processors that have no vector scan. Reads every number as
// scannumber does.
void convertvector(textreader &in, textwriter &out, int &valuecount);

// ---- the pass (pass.cpp) ----

// The whole pass: the text outside arrays copied, comments and literals included, and
// the numbers of every array, nested ones included, widened by convertvalues.
void convertpass(textreader &in, textwriter &out, numberscan scan = numberscan::vector);

// ---- answers and the end of a run (files.cpp), the files they name and the console
// (posixfiles.cpp, windowsfiles.cpp) ----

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
// or, when the answer starts with a double quote and its line holds another, the text
// between the two, blanks included, unless the word as typed names a file that exists
// (told by exists). What follows a closing quote stays unread.
std::string readname(answerreader &answers, bool (*exists)(const std::string &));

// True if name is valid UTF-8 holding a byte above 127. On Windows such a name, when
// the answers don't come from the console, is taken as UTF-8.
bool readsasutf8(const std::string &name);

// True if a program's console window closes as it ends, before its user has read the
// last line: it is the console's only process, and standard input is that console.
bool waitsbeforeclosing(unsigned long consoleprocesses, bool inputisconsole);

// Ends the run with exit status 0. If its console window closes as it ends, the run
// first prints "Press Enter to close this window." and waits for a line or the end of
// the answers.
int endrun(answerreader &answers);

// True if a file, folder or device of that name exists.
bool nameexists(const std::string &name);

// True if name holds a NUL byte. Such a name names no file: it opens nothing and
// exists nowhere, where a system call would take it cut short at the NUL.
bool holdsnul(const std::string &name);

// Makes an allocation that fails end the run where it fails: the line "Not enough
// memory", then the end that endrun gives it with answers. It is the new handler, so
// that no exception, which needs memory of its own, is thrown.
void endrunwhenoutofmemory(answerreader &answers);

// file, as an open function gave it; if the open failed for want of memory, that ends
// the run as a failed allocation does.
std::FILE *memorychecked(std::FILE *file);

// True if the console window closes as the program ends (see waitsbeforeclosing);
// never on POSIX systems.
bool consolewindowofitsown();

// The named file opened for binary reading; null if it can't be, or names a folder.
// Devices and pipes are files too. On Windows a name holds the characters typed at
// the console, in its code page; answers from a file or a pipe are taken as UTF-8 if
// they read as such (readsasutf8), else in the ANSI code page.
std::FILE *openinput(const std::string &name);

// The named file created or emptied, opened for binary writing; null if it can't be.
std::FILE *openoutput(const std::string &name);

// True if name is the file already open as opened: the same file by any path or link.
// False when either has no file identity, as a device or a pipe.
bool samefile(std::FILE *opened, const std::string &name);

#ifdef _WIN32
// The name by which Windows opens a file whose full name is too long for the plain
// file functions (MAX_PATH): the full name after "\\?\", or after "\\?\UNC\" for a
// "\\server\share" name; shorter names unchanged. extendedname prefixes a full name.
std::wstring longname(const std::wstring &name);
std::wstring extendedname(const std::wstring &fullname);
#endif

#endif
