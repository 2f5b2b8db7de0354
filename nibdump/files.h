// nibdump: what its files need beyond the console layer, on each platform
// (files_posix.cpp, files_windows.cpp): the bitmap's size and reads at an offset, and
// the text file emptied.
#ifndef NIBDUMP_FILES_H
#define NIBDUMP_FILES_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The size in bytes of a regular file; -1 for a stream that can't tell, such as a pipe.
std::int64_t knownsize(std::FILE *file);

// Reads count bytes of a file whose size is known (knownsize), from offset on, into to,
// whatever has been read from it before; false unless all of them were read. Once it
// has been called, the file is read no other way.
bool readat(std::FILE *file, std::uint64_t offset, unsigned char *to, std::size_t count);

// Empties a text file open for writing, what it holds written or not; false for one
// that can't be emptied, as a pipe or a device.
bool emptytext(std::FILE *file);

#endif
