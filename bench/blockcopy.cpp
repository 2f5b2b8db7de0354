// The baseline: reads a file in blocks and writes OUTBYTES bytes of it (repeated as needed).
// Usage: blockcopy INPUT OUTPUT OUTBYTES
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: blockcopy INPUT OUTPUT OUTBYTES\n");
        return 2;
    }
    std::FILE *input = std::fopen(argv[1], "rb");
    std::FILE *output = std::fopen(argv[2], "wb");
    if (!input || !output)
        return 1;
    unsigned long long left = std::strtoull(argv[3], nullptr, 10);
    static char block[256 * 1024]; // as large as the tools' blocks
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, input)) > 0) {
        const std::size_t length = got < left ? got : left;
        std::fwrite(block, 1, length, output);
        left -= length;
    }
    for (; left > 0;) { // the output is larger than the input: write the rest as well
        const std::size_t length = sizeof block < left ? sizeof block : left;
        std::fwrite(block, 1, length, output);
        left -= length;
    }
    return std::fclose(output) == 0 ? 0 : 1;
}
