// Fuzz targets: a property that must hold for every input, checked on each run.
#ifndef FUZZ_PROPERTY_H
#define FUZZ_PROPERTY_H

#include <cstdio>
#include <cstdlib>

// Stops the run as a finding, naming the property that failed.
[[noreturn]] inline void broken(const char *property)
{
    std::fprintf(stderr, "broken: %s\n", property);
    std::abort();
}

inline void require(bool holds, const char *property)
{
    if (!holds)
        broken(property);
}

#endif
