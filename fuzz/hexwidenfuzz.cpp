// Fuzzing hexwiden's pass: any bytes as an array file, widened from and into streams
// in memory, and the properties that hold for every input checked on the result.
#include "hexwiden.h"
#include "property.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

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

// The entries of one array in widened, from at: "0x" and two digits, a comma and a
// blank each, a line end after every eighth. Moves at past them; their count.
std::size_t readentries(const std::string &widened, std::size_t &at)
{
    std::size_t count = 0;
    while (widened.compare(at, 2, "0x") == 0) {
        require(at + 6 <= widened.size(), "an entry is whole");
        require(isdoubleddigit(widened[at + 2]) && isdoubleddigit(widened[at + 3]),
                "an entry is two lowercase digits of a bit-doubled byte");
        require(widened.compare(at + 4, 2, ", ") == 0, "an entry ends with a comma and a blank");
        at += 6;
        if (++count % 8 == 0) {
            require(at < widened.size() && widened[at] == '\n', "a line end after 8 entries");
            ++at;
        }
    }
    return count;
}

// text, as the pass reads it, against widened, as the writer wrote it with LF for
// each line end: outside the arrays they are the same; inside, only entries.
void checkwidened(const std::string &text, const std::string &widened)
{
    std::size_t in = 0;
    std::size_t out = 0;
    for (;;) {
        const std::size_t open = text.find('{', in);
        const std::size_t copied = (open == std::string::npos ? text.size() : open + 1) - in;
        require(widened.compare(out, copied, text, in, copied) == 0,
                "text outside the arrays is copied");
        out += copied;
        require(widened.compare(out, 1, "\n") == 0, "a line end after the text");
        ++out;
        if (open == std::string::npos) {
            require(widened.compare(out, std::string::npos, "\n") == 0,
                    "a line end closes the output");
            return;
        }
        const std::size_t close = text.find('}', open + 1);
        const std::string inside = text.substr(open + 1, close - open - 1);
        const auto digits =
            static_cast<std::size_t>(std::count_if(inside.begin(), inside.end(), ishexdigit));
        const std::size_t entries = readentries(widened, out);
        require(entries % 2 == 0, "two entries for each number");
        require(entries / 2 <= digits, "no more numbers than hex digits");
        require(widened.compare(out, 1, "\n") == 0, "a line end after the entries");
        ++out;
        if (close == std::string::npos) {
            require(out == widened.size(), "an array cut by the end of input ends the output");
            return;
        }
        require(widened.compare(out, 1, "}") == 0, "the array's closing brace");
        ++out;
        in = close + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char *>(data), size);
    std::FILE *inputfile = fmemopen(const_cast<char *>(input.data()), input.size(), "rb");
    char *written = nullptr;
    std::size_t writtensize = 0;
    std::FILE *outputfile = open_memstream(&written, &writtensize);
    require(inputfile && outputfile, "streams in memory can be made");
    {
        textreader in(inputfile);
        textwriter out(outputfile);
        convertpass(in, out);
        require(!in.readfailed() && out.flush(), "no read or write fails");
    }
    std::fclose(inputfile);
    std::fclose(outputfile);
    const std::string output(written, writtensize);
    std::free(written);

    for (std::size_t i = 0; i < output.size(); ++i)
        require(output[i] != '\n' || (i > 0 && output[i - 1] == '\r'),
                "every line feed written is part of a CR LF pair");
    checkwidened(lineends(input, true), lineends(output, false));
    return 0;
}
