// hexwiden: the pass through a C or C++ source file, which widens the initialisers of
// its byte arrays, or of the arrays named, and copies everything else as it stands.
#include "csource.h"
#include "arrays.h"
#include "cnumbers.h"
#include "console/quoting.h"
#include "ctext.h"
#include "declarations.h"
#include "sizes.h"

#include <algorithm>
#include <cstring>

namespace {

// Where the line that starts at from in bytes ends: the first LF that no backslash
// (and CR) before it splices; count if there is none.
std::size_t lineend(const unsigned char *bytes, std::size_t from, std::size_t count)
{
    for (std::size_t at = from; at < count; ++at) {
        if (bytes[at] != '\n')
            continue;
        const bool cr = at > from && bytes[at - 1] == '\r';
        const std::size_t before = cr ? at - 1 : at;
        if (before == from || bytes[before - 1] != '\\')
            return at;
    }
    return count;
}

// The offset of the first of bytes that is no blank, "{", nor part of a comment or a
// directive: the first entry of an array after its "{"; count if the bytes end first.
std::size_t firstentry(const unsigned char *bytes, std::size_t count)
{
    bool linestart = false;
    std::size_t at = 0;
    while (at < count) {
        const unsigned char c = bytes[at];
        const unsigned char next = at + 1 < count ? bytes[at + 1] : 0;
        if (c == '/' && at + 1 == count)
            return count; // a comment, maybe
        if (c == '/' && next == '*') {
            const unsigned char close[] = {'*', '/'};
            const unsigned char *end = std::search(bytes + at + 2, bytes + count, close, close + 2);
            if (end == bytes + count)
                return count;
            at = static_cast<std::size_t>(end - bytes) + 2;
        } else if ((c == '/' && next == '/') || (c == '#' && linestart)) {
            at = lineend(bytes, at, count);
        } else if (c == '{' || c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' ||
                   c == '\n') {
            linestart = c == '\n' || (linestart && c != '{');
            ++at;
        } else {
            return at;
        }
    }
    return count;
}

// True if the array whose "{" has just been read holds strings: its first entry is a
// string literal, with or without its prefix (L, u, U, u8). Reads nothing, and looks no
// further than 1 MiB ahead, so that memory stays flat: an entry that blanks and
// comments put further away is taken for a number.
bool holdsstrings(textreader &in)
{
    const std::size_t furthest = std::size_t{1024} * 1024;
    for (std::size_t want = 256;; want *= 2) {
        std::size_t count = 0;
        const unsigned char *bytes = in.ahead(want, count);
        const std::size_t at = firstentry(bytes, count);
        if (at + 3 > count && count >= want && want < furthest)
            continue; // undecided until more is seen
        const auto is = [&](std::size_t offset, unsigned char c) {
            return at + offset < count && bytes[at + offset] == c;
        };
        return is(0, '"') || ((is(0, 'L') || is(0, 'u') || is(0, 'U')) && is(1, '"')) ||
               (is(0, 'u') && is(1, '8') && is(2, '"'));
    }
}

// True if the file's first line ends with CR LF; false if it ends with LF alone, or if
// no line ends within the first 64 KiB. Reads nothing.
bool endslineswithcrlf(textreader &in)
{
    const std::size_t within = std::size_t{64} * 1024;
    std::size_t count = 0;
    const unsigned char *bytes = in.ahead(within, count);
    const auto *linefeed = static_cast<const unsigned char *>(std::memchr(bytes, '\n', count));
    return linefeed && linefeed > bytes && linefeed[-1] == '\r';
}

// What a "{" opens.
enum class opening { widenedarray, initializer, block };

class csourcepass {
  public:
    csourcepass(textreader &in, textwriter &out, const std::vector<std::string> &arrays,
                numberscan scan)
        : in(in), out(out), arrays(arrays), found(arrays.size(), false),
          entries(arrays.empty(), scan)
    {
    }

    csourceend run()
    {
        for (int c = copycode(); c == '{'; c = copycode()) {
            const std::uintmax_t opened = in.line();
            out.put('\n');
            const arrayend end = convertarray(in, out, entries);
            if (end == arrayend::refused)
                return {false, entries.refusal(), entries.refusedline()};
            if (end == arrayend::cut) // a widened array's text must not end half written
                return {false,
                        "array " + quoted(declaration.arrayname()) +
                            " is not closed at the end of the file",
                        opened};
            declaration.afterinitializer();
        }
        for (std::size_t i = 0; i < arrays.size(); ++i)
            if (!found[i])
                return {false, "no array named " + quoted(arrays[i]), 0};
        return {};
    }

  private:
    int copycode();
    opening openingof();
    bool copygroup();

    textreader &in;
    textwriter &out;
    const std::vector<std::string> &arrays;
    std::vector<bool> found; // of each array named, whether it was widened
    centries entries;
    declarationreader declaration;
};

// Copies the code outside the arrays to widen, comments, literals, directives and the
// initialisers and blocks not widened included, up to and including the "{" of an
// array to widen: gives '{', endofinput or cutoff. The size in that array's declaration
// is written doubled.
int csourcepass::copycode()
{
    heldsize held;
    for (int c = in.get(); c != endofinput; c = in.get()) {
        if (startof(c, in) == cstart::directive) {
            held.release(out, false);
            if (!copydirective(in, out))
                return cutoff;
            continue;
        }
        if (c == '{') {
            const opening opens = openingof();
            held.release(out, opens == opening::widenedarray);
            out.put(c);
            if (opens == opening::widenedarray)
                return c;
            if (opens == opening::block)
                declaration.reset();
            else if (!copygroup())
                return cutoff;
            else
                declaration.afterinitializer();
            continue;
        }
        switch (passoutside(in, out, held, c)) {
        case passed::cutoff:
            return cutoff;
        case passed::comment:
            declaration.see(' ');
            break;
        case passed::literal:
            declaration.see(c);
            break;
        case passed::code:
            if (c == ';' || c == '}')
                declaration.reset();
            else
                declaration.see(c);
            break;
        }
    }
    held.release(out, false);
    return endofinput;
}

opening csourcepass::openingof()
{
    if (!declaration.opensinitializer())
        return opening::block;
    if (!declaration.opensarray())
        return opening::initializer;
    if (arrays.empty())
        return declaration.holdsbytes() && !holdsstrings(in) ? opening::widenedarray
                                                             : opening::initializer;
    const auto named = std::find(arrays.begin(), arrays.end(), declaration.arrayname());
    if (named == arrays.end())
        return opening::initializer;
    found[static_cast<std::size_t>(named - arrays.begin())] = true;
    return opening::widenedarray;
}

// Copies an initialiser whose "{" has been read and written, nested braces, comments,
// literals and directives included, up to and including its "}"; false if the input
// ends first.
bool csourcepass::copygroup()
{
    std::uintmax_t depth = 1;
    for (int c = in.get(); c != endofinput; c = in.get()) {
        const cstart starts = startof(c, in);
        if (starts == cstart::directive) {
            if (!copydirective(in, out))
                return false;
            continue;
        }
        out.put(c);
        if (starts == cstart::comment) {
            if (!passcomment(in, &out))
                return false;
        } else if (c == '"' || c == '\'') {
            if (!copyliteral(in, out, c))
                return false;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

csourceend convertcsource(textreader &in, textwriter &out, const std::vector<std::string> &arrays,
                          numberscan scan)
{
    in.countlines();
    if (!endslineswithcrlf(in))
        out.keeplinefeeds();
    return csourcepass(in, out, arrays, scan).run();
}
