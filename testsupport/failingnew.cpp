// Test builds only: the global operator new family, linked into a program so that its
// Nth allocation fails. FAILING_ALLOCATION holds N, counted from 1 over the whole run
// (none fails if it is unset or 0); if ALLOCATIONS_COUNTED names a file, the number
// of allocations that the run made is written there as it ends.
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Counted by every allocation; the run's allocations are counted nowhere else.
unsigned long counted = 0;

// The allocation that fails, read from the environment by the first one.
unsigned long failingallocation()
{
    const char *number = std::getenv("FAILING_ALLOCATION");
    return number ? std::strtoul(number, nullptr, 10) : 0;
}

// size bytes, or null for the allocation that fails.
void *allocate(std::size_t size)
{
    static const unsigned long failing = failingallocation();
    if (++counted == failing)
        return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

// Writes the count where ALLOCATIONS_COUNTED says, as the program ends.
struct countreport {
    countreport() = default;
    countreport(const countreport &) = delete;
    countreport &operator=(const countreport &) = delete;
    ~countreport()
    {
        const char *path = std::getenv("ALLOCATIONS_COUNTED");
        std::FILE *file = path ? std::fopen(path, "w") : nullptr;
        if (file) {
            std::fprintf(file, "%lu\n", counted);
            std::fclose(file);
        }
    }
} report;

} // namespace

// As the library's own: a failed allocation calls the new handler, if there is one,
// and is tried again after it; without one it throws.
void *operator new(std::size_t size)
{
    for (;;) {
        if (void *bytes = allocate(size))
            return bytes;
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

void *operator new[](std::size_t size)
{
    return operator new(size);
}

void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    try {
        return operator new(size);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    return operator new(size, std::nothrow);
}

void operator delete(void *bytes) noexcept
{
    std::free(bytes);
}

void operator delete[](void *bytes) noexcept
{
    std::free(bytes);
}

void operator delete(void *bytes, std::size_t) noexcept
{
    std::free(bytes);
}

void operator delete[](void *bytes, std::size_t) noexcept
{
    std::free(bytes);
}

void operator delete(void *bytes, const std::nothrow_t &) noexcept
{
    std::free(bytes);
}

void operator delete[](void *bytes, const std::nothrow_t &) noexcept
{
    std::free(bytes);
}
