// How fast the kernel copies a file into memory, by where the bytes land: reads the file
// in blocks of 256 KiB (as the tools' blocks) into a buffer SHIFT bytes past a 64-byte
// boundary, and prints the microseconds all the reads took.
// Usage: readinto INPUT SHIFT
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: readinto INPUT SHIFT\n");
        return 2;
    }
    const int input = open(argv[1], O_RDONLY);
    if (input < 0)
        return 1;
    const std::size_t block = std::size_t{256} * 1024;
    alignas(64) static unsigned char buffer[256 * 1024 + 64];
    unsigned char *const to = buffer + std::strtoul(argv[2], nullptr, 10) % 64;
    const auto start = std::chrono::steady_clock::now();
    while (read(input, to, block) > 0) {
    }
    const auto took = std::chrono::steady_clock::now() - start;
    std::printf("%lld\n", static_cast<long long>(
                              std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
    return close(input) == 0 ? 0 : 1;
}
