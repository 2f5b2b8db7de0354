// nibdump: a PNG file's chunks as the decoder is given them.
#include "pngchunks.h"

#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace {

// The chunks that nibdump uses, read whole and checked before the decoder sees them;
// none is longer than a palette of 256 entries.
bool checkedfirst(const unsigned char *type)
{
    return std::memcmp(type, "IHDR", 4) == 0 || std::memcmp(type, "PLTE", 4) == 0 ||
           std::memcmp(type, "tRNS", 4) == 0;
}
const std::uint32_t longestchecked = 768;

// An ancillary chunk (its type's first letter in lower case) that nibdump doesn't use.
bool unused(const unsigned char *type)
{
    return (type[0] & 0x20) != 0 && std::memcmp(type, "tRNS", 4) != 0;
}

std::uint32_t bigendian(const unsigned char *bytes)
{
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | bytes[3];
}

// The CRC-32 of count bytes, on from crc.
std::uint32_t crcof(std::uint32_t crc, const unsigned char *bytes, std::size_t count)
{
    return static_cast<std::uint32_t>(crc32(crc, bytes, static_cast<uInt>(count)));
}

} // namespace

bool pngchunks::read(unsigned char *to, std::size_t count)
{
    while (count > 0) {
        if (heldnext < held.size()) {
            const std::size_t taken = std::min(count, held.size() - heldnext);
            std::memcpy(to, held.data() + heldnext, taken);
            if (kept)
                kept->insert(kept->end(), to, to + taken);
            heldnext += taken;
            to += taken;
            count -= taken;
        } else if (passing > 0) {
            const auto taken = static_cast<std::size_t>(std::min<std::uint64_t>(count, passing));
            if (!from.read(to, taken))
                return end();
            if (kept)
                kept->insert(kept->end(), to, to + taken);
            passing -= taken;
            to += taken;
            count -= taken;
        } else if (!nextchunk()) {
            return false;
        }
    }
    return true;
}

// Reads ahead to the next chunk handed on, skipping those unused: its bytes held, or
// its header held and the rest passing.
bool pngchunks::nextchunk()
{
    held.clear();
    heldnext = 0;
    if (!signaturegiven) {
        signaturegiven = true;
        return take(sizeof pngsignature);
    }
    for (;;) {
        if (!take(8))
            return false;
        const std::uint32_t length = bigendian(held.data());
        const unsigned char *const type = held.data() + 4;
        if (length > 0x7fffffffU || (!unused(type) && !checkedfirst(type)) ||
            (checkedfirst(type) && length > longestchecked)) {
            passing = std::uint64_t{length} + 4; // the decoder judges it, as it comes
            return true;
        }
        if (!unused(type)) { // read whole: checked before the decoder sees it
            if (!take(std::size_t{length} + 4))
                return false;
            const unsigned char *const crc = held.data() + held.size() - 4;
            if (!checked && crcof(0, held.data() + 4, length + 4) != bigendian(crc)) {
                broken = "invalid chunk checksum";
                return false;
            }
            return true;
        }
        const std::vector<unsigned char> header(held.begin(), held.end());
        held.clear();
        if (!skip(length, header.data() + 4))
            return false;
    }
}

// Reads through the rest of a chunk of length bytes that is not handed on, and checks
// its checksum.
bool pngchunks::skip(std::uint32_t length, const unsigned char *type)
{
    std::uint32_t crc = crcof(0, type, 4);
    unsigned char block[4096];
    for (std::uint32_t left = length; left > 0;) {
        const std::size_t count = std::min<std::size_t>(left, sizeof block);
        if (!from.read(block, count))
            return end();
        if (!checked)
            crc = crcof(crc, block, count);
        left -= static_cast<std::uint32_t>(count);
    }
    unsigned char stated[4];
    if (!from.read(stated, 4))
        return end();
    if (!checked && crc != bigendian(stated)) {
        broken = "invalid chunk checksum";
        return false;
    }
    return true;
}

// Reads count more bytes into held.
bool pngchunks::take(std::size_t count)
{
    const std::size_t before = held.size();
    held.resize(before + count);
    return from.read(held.data() + before, count) || end();
}

// The file ended, or a read failed, before the bytes asked for.
bool pngchunks::end()
{
    endreached = true;
    return false;
}
