// nibdump: the lines that refuse a picture for what its reading found.
#include "refusals.h"

#include <cstdio>

namespace {

// "More than 2^bits colours: " and what, then where it stands.
std::string morethan(unsigned int bits, const std::string &what, std::int64_t x, std::int64_t y)
{
    return "More than " + std::to_string(1U << bits) + " colours: " + what + " at " +
           std::to_string(x) + "," + std::to_string(y);
}

} // namespace

std::string moreindices(unsigned int bits, unsigned int index, std::int64_t x, std::int64_t y)
{
    return morethan(bits, "index " + std::to_string(index), x, y);
}

std::string moregreys(unsigned int bits, unsigned int level, std::int64_t x, std::int64_t y)
{
    return morethan(bits, "grey level " + std::to_string(level), x, y) +
           " (--grey writes grey levels)";
}

std::string morecolours(unsigned int bits, const colour &shade, std::uint64_t x, std::uint64_t y)
{
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", shade.red, shade.green, shade.blue);
    return morethan(bits, hex, static_cast<std::int64_t>(x), static_cast<std::int64_t>(y)) +
           " (--colour writes each pixel's colour)";
}
