// Helpers of bench/run.sh: a seeded stream of random bytes, the same for every
// generator, so that a seed gives the same pixels whatever the file's format.
#ifndef BENCH_RANDOMBYTES_H
#define BENCH_RANDOMBYTES_H

#include <cstdint>

class randombytes {
  public:
    explicit randombytes(std::uint64_t seed) : state(seed * 2862933555777941757ULL + 1) {}
    unsigned char next()
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned char>(state >> 56);
    }

  private:
    std::uint64_t state;
};

#endif
