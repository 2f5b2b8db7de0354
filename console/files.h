// The console layer: the files that the answers name, and the console window, on each
// platform (files_posix.cpp, files_windows.cpp).
#ifndef CONSOLE_FILES_H
#define CONSOLE_FILES_H

#include <cstdio>
#include <string>

// True if name holds a NUL byte. Such a name names no file: it opens nothing and
// exists nowhere, where a system call would take it cut short at the NUL.
inline bool holdsnul(const std::string &name)
{
    return name.find('\0') != std::string::npos;
}

// True if a file, folder or device of that name exists.
bool nameexists(const std::string &name);

// The named file opened for binary reading; null if it can't be, or names a folder.
// Devices and pipes are files too. On Windows a name holds the characters typed at
// the console, in its code page; answers from a file or a pipe are taken as UTF-8 if
// they read as such (readsasutf8), else in the ANSI code page.
std::FILE *openinput(const std::string &name);

// The named file created or emptied, opened for writing with mode ("w" or "wb"), its
// name read as openinput reads it; null if it can't be.
std::FILE *createfile(const std::string &name, const char *mode);

// True if name is the file already open as opened: the same file by any path or link.
// False when either has no file identity, as a device or a pipe.
bool samefile(std::FILE *opened, const std::string &name);

// True if the console window closes as the program ends, before its user has read the
// last line: the program is the console's only process, and standard input is that
// console. Never on POSIX systems, whose terminals stay open.
bool consolewindowofitsown();

#ifdef _WIN32
// The name by which Windows opens a file whose full name is too long for the plain
// file functions (MAX_PATH): the full name after "\\?\", or after "\\?\UNC\" for a
// "\\server\share" name; shorter names unchanged. extendedname prefixes a full name.
std::wstring longname(const std::wstring &name);
std::wstring extendedname(const std::wstring &fullname);

// The Windows handle (a HANDLE) of an open file.
void *oshandle(std::FILE *file);
#endif

#endif
