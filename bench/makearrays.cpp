// Writes a seeded array file of about the given size: C arrays of hex bytes, CR LF line ends.
// With "c", a C source file: every byte with its "0x" prefix, as C writes it.
// Usage: makearrays MEBIBYTES SEED [c] > file
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char **argv)
{
    if (argc < 3 || argc > 4 || (argc == 4 && std::string(argv[3]) != "c")) {
        std::fprintf(stderr, "usage: makearrays MEBIBYTES SEED [c]\n");
        return 2;
    }
    const unsigned spellings = argc == 4 ? 2 : 3; // without 1b in a C source file
    const std::uint64_t size = std::strtoull(argv[1], nullptr, 10) << 20;
    std::uint64_t state = std::strtoull(argv[2], nullptr, 10) * 2862933555777941757ULL + 1;
    auto random = [&state]() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned>(state >> 33);
    };
    const char *lower = "0123456789abcdef";
    const char *upper = "0123456789ABCDEF";

    // cppcheck-suppress variableScope ; one string for all arrays keeps its capacity
    std::string text;
    std::uint64_t written = 0;
    for (int array = 0; written < size; ++array) {
        text = "const unsigned char tile" + std::to_string(array) + "[] = {\r\n";
        const int lines = 1 + static_cast<int>(random() % 64);
        for (int line = 0; line < lines; ++line) {
            for (int i = 0; i < 16; ++i) {
                const unsigned value = random();
                const unsigned byte = value & 0xFF;
                switch ((value >> 8) % spellings) { // the common spellings: 0x1b, 0x1B, 1b
                case 0:
                    text += "0x";
                    text += lower[byte >> 4];
                    text += lower[byte & 15];
                    break;
                case 1:
                    text += "0x";
                    text += upper[byte >> 4];
                    text += upper[byte & 15];
                    break;
                default:
                    text += lower[byte >> 4];
                    text += lower[byte & 15];
                }
                const bool last = line == lines - 1 && i == 15;
                if (!last)
                    text += (value >> 16) & 1 ? ", " : ",";
            }
            text += line == lines - 1 ? "};\r\n\r\n" : "\r\n";
        }
        std::fwrite(text.data(), 1, text.size(), stdout);
        written += text.size();
    }
    return 0;
}
