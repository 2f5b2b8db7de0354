// nibdump: what reading a picture file needs beyond the console layer, on each platform
// (fileaccess_posix.cpp, fileaccess_windows.cpp): its size and reads at an offset.
#ifndef NIBDUMP_INPUT_FILEACCESS_H
#define NIBDUMP_INPUT_FILEACCESS_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The size in bytes of a regular file; -1 for a stream that can't tell, such as a pipe.
std::int64_t knownsize(std::FILE *file);

// Reads count bytes of a file whose size is known (knownsize), from offset on, into to,
// whatever has been read from it before; false unless all of them were read. Once it
// has been called, the file is read no other way.
bool readat(std::FILE *file, std::uint64_t offset, unsigned char *to, std::size_t count);

#endif
