// Where a read of file data should land in memory, so that the kernel copies it fast.
#ifndef CONSOLE_READPLACE_H
#define CONSOLE_READPLACE_H

#include <cstddef>
#include <cstdint>
#include <memory>

// The kernel copies a read page by page, and takes a slow path where the destination
// lies 1 to 31 bytes ahead of the source within a page: measured on the development
// machines, 64 MiB read in 256 KiB blocks from a file's start took 8.5 ms into a buffer
// on a 64-byte boundary and 30 ms into one 16 bytes past it (as new[] gives). A
// destination whose offset within readstep bytes equals the file offset's is never
// slow, so every read of file data lands there. Keep this even where a machine shows no
// difference: others do. For a pipe, the bytes read from the stream so far stand in for
// the offset.
constexpr std::size_t readstep = 64;

// The first place at or after from whose offset within readstep bytes equals offset's.
inline unsigned char *readplace(unsigned char *from, std::uint64_t offset)
{
    const auto at = static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(from) % readstep);
    const auto want = static_cast<std::size_t>(offset % readstep);
    return from + (want + readstep - at) % readstep;
}

// True if a read of the bytes from offset on into to lands where readplace puts it.
inline bool inreadstep(const unsigned char *to, std::uint64_t offset)
{
    return reinterpret_cast<std::uintptr_t>(to) % readstep == offset % readstep;
}

// A block that takes reads of up to size bytes, each at its readplace: room for size
// bytes wherever the offset puts them.
class readblock {
  public:
    explicit readblock(std::size_t size) : bytes(new unsigned char[size + readstep - 1]) {}
    // Where a read of the bytes from offset on lands, after bytes of room at the start
    // (at most size less the bytes read).
    unsigned char *at(std::uint64_t offset, std::size_t after = 0)
    {
        return readplace(bytes.get() + after, offset);
    }

  private:
    std::unique_ptr<unsigned char[]> bytes;
};

#endif
