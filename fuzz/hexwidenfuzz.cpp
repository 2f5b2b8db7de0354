// Fuzzing hexwiden's passes: any bytes as an array file and as a C source file,
// widened from and into streams in memory, and the properties that hold for every
// input checked on the result.
#include "arrayfile.h"
#include "blocks.h"
#include "csource.h"
#include "numbers.h"
#include "property.h"
#include "textio.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// bytes with each CR LF pair as LF, cut at the first Ctrl-Z if cutatctrlz.
std::string lineends(const std::string &bytes, bool cutatctrlz)
{
    const std::string kept = cutatctrlz ? bytes.substr(0, bytes.find('\x1a')) : bytes;
    std::string text;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (kept[i] == '\r' && i + 1 < kept.size() && kept[i + 1] == '\n')
            continue; // the LF that follows stands for the pair
        text += kept[i];
    }
    return text;
}

bool ishexdigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A lowercase hex digit of a nibble whose bit pairs are 00 or 11: 0, 3, c or f.
bool isdoubleddigit(char c)
{
    return c == '0' || c == '3' || c == 'c' || c == 'f';
}

// True if the character at at starts its line's text: a line end, then only blanks
// and tabs, stand before it (or nothing, at the text's start).
bool startsline(const std::string &text, std::size_t at)
{
    while (at > 0 && (text[at - 1] == ' ' || text[at - 1] == '\t'))
        --at;
    return at == 0 || text[at - 1] == '\n';
}

// Where the line that starts at from ends, at a line end that no backslash continues;
// a "/*" comment on it is passed whole if comments is set. npos if the text ends first.
std::size_t lineend(const std::string &text, std::size_t from, bool comments)
{
    for (std::size_t at = from; at < text.size(); ++at) {
        if (comments && text.compare(at, 2, "/*") == 0) {
            at = text.find("*/", at + 2);
            if (at == std::string::npos)
                return at;
            ++at;
        } else if (text[at] == '\n' && (at == 0 || text[at - 1] != '\\')) {
            return at;
        }
    }
    return std::string::npos;
}

// One array at the top level of a text: where its "{" and its "}" stand, and what its
// code (its text but the comments) holds.
struct array {
    std::size_t open;
    std::size_t close = std::string::npos; // npos: the text ends first
    std::size_t digits = 0;                // hex digits
    std::size_t entries = 0;               // "0x" written as an entry
    std::size_t opened = 0;                // "{" of nested arrays
};

// The top-level arrays of a text as C reads it: comments everywhere (a "//" comment
// spliced onto the next line by a backslash), string and character literals outside
// arrays, and directive lines inside them stand for no brace, digit or entry. Checks
// that each "0x" of the code inside arrays is a whole entry when entries is set.
std::vector<array> findarrays(const std::string &text, bool entries)
{
    std::vector<array> arrays;
    std::size_t depth = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '/' && at + 1 < text.size() && (text[at + 1] == '*' || text[at + 1] == '/')) {
            const std::size_t end =
                text[at + 1] == '*' ? text.find("*/", at + 2) : lineend(text, at, false);
            if (end == std::string::npos)
                break;
            at = text[at + 1] == '*' ? end + 1 : end - 1;
        } else if (depth > 0 && c == '#' && startsline(text, at)) {
            at = lineend(text, at, true);
            if (at == std::string::npos)
                break;
        } else if (depth == 0 && (c == '"' || c == '\'')) {
            while (++at < text.size() && text[at] != c && text[at] != '\n')
                at += text[at] == '\\';
        } else if (c == '{') {
            if (depth++ == 0)
                arrays.push_back({at});
            else
                ++arrays.back().opened;
        } else if (c == '}' && depth > 0) {
            if (--depth == 0)
                arrays.back().close = at;
        } else if (depth > 0 && entries && text.compare(at, 2, "0x") == 0) {
            require(at + 6 <= text.size(), "an entry is whole");
            require(isdoubleddigit(text[at + 2]) && isdoubleddigit(text[at + 3]),
                    "an entry is two lowercase digits of a bit-doubled byte");
            require(text.compare(at + 4, 2, ", ") == 0, "an entry ends with a comma and a blank");
            ++arrays.back().entries;
            at += 5;
        } else if (depth > 0) {
            arrays.back().digits += ishexdigit(c);
        }
    }
    return arrays;
}

// text, as the pass reads it, against widened, as the writer wrote it with LF for
// each line end: outside the arrays they are the same; each array keeps its nested
// arrays, and holds entries for no more numbers than its code holds digits.
// The value of a decimal or a "0x" hex literal, and whether it is hex; false for any
// other text, and for one of more than 15 digits.
bool literalvalue(const std::string &literal, unsigned long long &value, bool &hex)
{
    hex = literal.size() > 2 && literal[0] == '0' && (literal[1] | 0x20) == 'x';
    const std::size_t digits = hex ? 2 : 0;
    if (literal.size() <= digits || literal.size() - digits > 15 ||
        (!hex && literal[0] == '0' && literal.size() > 1))
        return false;
    value = 0;
    for (std::size_t at = digits; at < literal.size(); ++at) {
        const char c = literal[at];
        if (!(hex ? ishexdigit(c) : (c >= '0' && c <= '9')))
            return false;
        const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        value = value * (hex ? 16 : 10) + static_cast<unsigned long long>(digit);
    }
    return true;
}

// True if copied, the text outside an array as written, is original, as read, but
// for the size of the array whose "{" ends them: the text in the last brackets doubled,
// a literal in its own base and prefix, any other as "(SIZE) * 2".
bool sizedoubled(const std::string &original, const std::string &copied)
{
    const std::size_t same = static_cast<std::size_t>(
        std::mismatch(original.begin(), original.end(), copied.begin(), copied.end()).first -
        original.begin());
    const std::size_t open = original.rfind('[', same == 0 ? 0 : same - 1);
    const std::size_t close = original.find(']', same);
    if (open == std::string::npos || close == std::string::npos || copied.size() < original.size())
        return false;
    const std::size_t grown = copied.size() - original.size();
    if (copied.compare(close + grown, std::string::npos, original, close) != 0)
        return false;
    const std::string size = original.substr(open + 1, close - open - 1);
    const std::string doubled = copied.substr(open + 1, close + grown - open - 1);
    const std::size_t first = size.find_first_not_of(" \t\n\v\f\r");
    const std::size_t end = size.find_last_not_of(" \t\n\v\f\r") + 1;
    if (first == std::string::npos)
        return false; // an empty size stays
    const std::string core = size.substr(first, end - first);
    if (doubled == size.substr(0, first) + "(" + core + ") * 2" + size.substr(end))
        return true;
    unsigned long long in = 0;
    unsigned long long out = 0;
    bool hexin = false;
    bool hexout = false;
    const std::string outcore = doubled.substr(first, doubled.size() - first - (size.size() - end));
    return literalvalue(core, in, hexin) && literalvalue(outcore, out, hexout) && out == 2 * in &&
           hexin == hexout && (!hexin || outcore.compare(0, 2, core, 0, 2) == 0) &&
           doubled.compare(0, first, size, 0, first) == 0;
}

void checkwidened(const std::string &text, const std::string &widened)
{
    const std::vector<array> read = findarrays(text, false);
    const std::vector<array> written = findarrays(widened, true);
    require(read.size() == written.size(), "every array is written, and no other");
    std::size_t in = 0;
    std::size_t out = 0;
    for (std::size_t k = 0; k < read.size(); ++k) {
        const std::string original = text.substr(in, read[k].open + 1 - in);
        const std::string copied = widened.substr(out, written[k].open + 1 - out);
        require(copied == original || sizedoubled(original, copied),
                "text outside the arrays is copied, but for an array's size, doubled");
        require(widened.compare(written[k].open + 1, 1, "\n") == 0, "a line end after the \"{\"");
        require(written[k].opened == read[k].opened, "nested arrays are kept");
        require(written[k].entries % 2 == 0, "two entries for each number");
        require(written[k].entries / 2 <= read[k].digits, "no entry from a comment");
        if (read[k].close == std::string::npos || written[k].close == std::string::npos) {
            require(read[k].close == written[k].close,
                    "an array is closed where the text closes it");
            require(widened.back() == '\n', "a line end ends a cut array");
            return;
        }
        require(widened[written[k].close - 1] == '\n' || widened[written[k].close - 1] == ' ' ||
                    widened[written[k].close - 1] == '\t',
                "a \"}\" starts its line");
        in = read[k].close + 1;
        out = written[k].close + 1;
    }
    const std::string rest = text.substr(in);
    const bool cut = widened.compare(out, std::string::npos, rest + "\n") == 0;
    require(cut || widened.compare(out, std::string::npos, rest + "\n\n") == 0,
            "the text after the arrays is copied, and one or two line ends close the output");
}

} // namespace

// The pass run over input, read and written in blocks of the sizes given, its numbers
// read by scan.
std::string widenedby(const std::string &input, std::size_t readblock, std::size_t writeblock,
                      numberscan scan)
{
    std::FILE *inputfile = fmemopen(const_cast<char *>(input.data()), input.size(), "rb");
    char *written = nullptr;
    std::size_t writtensize = 0;
    std::FILE *outputfile = open_memstream(&written, &writtensize);
    require(inputfile && outputfile, "streams in memory can be made");
    {
        textreader in(inputfile, readblock);
        textwriter out(outputfile, writeblock);
        convertarrayfile(in, out, scan);
        require(!in.readfailed() && out.flush(), "no read or write fails");
    }
    std::fclose(inputfile);
    std::fclose(outputfile);
    std::string output(written, writtensize);
    std::free(written);
    return output;
}

// The last two bytes of the data choose the blocks in which the text is read and
// written, so that every run crosses many block ends; the rest is the text. The fast
// paths, the quick and the vector scans, must write what the plain scan writes.
// The bytes as a C source file, widened with the arrays named (all byte arrays if none)
// in blocks of the sizes given: the output, or "refused at LINE: " and the refusal.
std::string sourcewidenedby(const std::string &input, const std::vector<std::string> &arrays,
                            std::size_t readblock, std::size_t writeblock,
                            numberscan scan = numberscan::vector)
{
    std::FILE *inputfile = fmemopen(const_cast<char *>(input.data()), input.size(), "rb");
    char *written = nullptr;
    std::size_t writtensize = 0;
    std::FILE *outputfile = open_memstream(&written, &writtensize);
    require(inputfile && outputfile, "streams in memory can be made");
    csourceend end;
    {
        textreader in(inputfile, readblock);
        textwriter out(outputfile, writeblock);
        end = convertcsource(in, out, arrays, scan);
        require(!in.readfailed() && out.flush(), "no read or write fails");
    }
    std::fclose(inputfile);
    std::fclose(outputfile);
    std::string output(written, writtensize);
    std::free(written);
    if (!end.widened) {
        const auto lines =
            static_cast<std::uintmax_t>(std::count(input.begin(), input.end(), '\n'));
        require(!end.refusal.empty() && end.line <= lines + 1,
                "a refusal says why, at a line of the input");
        return "refused at " + std::to_string(end.line) + ": " + end.refusal;
    }
    return output;
}

// The C source reading: the same with the program's blocks as with small ones; text
// without a brace, a CR or a Ctrl-Z copied as it stands.
void checksource(const std::string &input, std::size_t readblock, std::size_t writeblock)
{
    for (const std::vector<std::string> &arrays :
         {std::vector<std::string>{}, std::vector<std::string>{"a", "b"}}) {
        const std::string output = sourcewidenedby(input, arrays, readblock, writeblock);
        require(output == sourcewidenedby(input, arrays, defaultblocksize, defaultblocksize),
                "the C source reading gives the same in blocks of any size");
        require(output == sourcewidenedby(input, arrays, readblock, writeblock, numberscan::plain),
                "the vector scan of C constants writes what the plain reading writes");
        require(output ==
                    sourcewidenedby(input, arrays, readblock, writeblock, numberscan::vectorsse2),
                "the vector scan of C constants on SSE2 alone writes the same");
        if (arrays.empty() && input.find_first_of("{\r\x1a") == std::string::npos)
            require(output == input, "a C source file without a brace is copied as it stands");
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::size_t textsize = size >= 2 ? size - 2 : size;
    const std::size_t readblock = blockfrom(size >= 2 ? data[size - 2] : 0, 16);
    const std::size_t writeblock =
        blockfrom(size >= 2 ? data[size - 1] : 0, textwriter::minimumblock);
    const std::string input(reinterpret_cast<const char *>(data), textsize);
    const std::string output = widenedby(input, readblock, writeblock, numberscan::plain);
    require(output == widenedby(input, readblock, writeblock, numberscan::quick),
            "the quick scan writes what the plain scan writes");
    require(output == widenedby(input, readblock, writeblock, numberscan::vector),
            "the vector scan writes what the plain scan writes");
    require(output == widenedby(input, readblock, writeblock, numberscan::vectorsse2),
            "the vector scan on SSE2 alone writes what the plain scan writes");

    for (std::size_t i = 0; i < output.size(); ++i)
        require(output[i] != '\n' || (i > 0 && output[i - 1] == '\r'),
                "every line feed written is part of a CR LF pair");
    checkwidened(lineends(input, true), lineends(output, false));
    checksource(input, readblock, writeblock);
    return 0;
}
