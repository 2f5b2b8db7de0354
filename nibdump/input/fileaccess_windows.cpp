// nibdump: the picture's size and reads at an offset, on Windows.
#include "console/files.h"
#include "fileaccess.h"

#include <algorithm>
#include <windows.h>

// ReadFile at the offset that the OVERLAPPED structure gives; on a handle opened for
// synchronous reading it returns when the bytes are read.
bool readat(std::FILE *file, std::uint64_t offset, unsigned char *to, std::size_t count)
{
    const HANDLE handle = oshandle(file);
    while (count > 0) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(count, DWORD{1} << 30));
        DWORD got = 0;
        if (!ReadFile(handle, to, want, &got, &at) || got == 0)
            return false;
        to += got;
        count -= got;
        offset += got;
    }
    return true;
}

std::int64_t knownsize(std::FILE *file)
{
    const HANDLE handle = oshandle(file);
    LARGE_INTEGER size;
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size))
        return -1;
    return size.QuadPart;
}
