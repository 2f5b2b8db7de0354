// The console layer: the files that the answers and the arguments name, the standard
// streams, and the console window, on each platform (files_posix.cpp,
// files_windows.cpp).
#ifndef CONSOLE_FILES_H
#define CONSOLE_FILES_H

#include <cstdio>
#include <string>
#include <vector>

// How the bytes of a name are read on Windows: as typed (at the console, in its code
// page; from a file or a pipe, as UTF-8 if they read as such, else in the ANSI code
// page), or as UTF-8, the form of the arguments. On POSIX systems a name is the bytes
// that the system takes, either way.
enum class nameform { typed, utf8 };

// True if name holds a NUL byte. Such a name names no file: it opens nothing and
// exists nowhere, where a system call would take it cut short at the NUL.
inline bool holdsnul(const std::string &name)
{
    return name.find('\0') != std::string::npos;
}

// True if a file, folder or device of that name, as typed, exists.
bool nameexists(const std::string &name);

// The named file opened for binary reading; null, errno set, if it can't be, or names
// a folder. Devices and pipes are files too. A name longer than the system takes whole
// is opened a folder at a time.
std::FILE *openinput(const std::string &name, nameform form = nameform::typed);

// The named file created or emptied, opened for writing with mode ("w" or "wb"); null,
// errno set, if it can't be.
std::FILE *createfile(const std::string &name, const char *mode, nameform form = nameform::typed);

// Empties a file open for writing, what it holds written or not; false for one that
// can't be emptied, as a pipe or a device.
bool emptyfile(std::FILE *file);

// True if name is the file already open as opened: the same file by any path or link.
// False when either has no file identity, as a device or a pipe.
bool samefile(std::FILE *opened, const std::string &name, nameform form = nameform::typed);

// Standard input, for binary reading; standard output, for writing in mode ("w", or
// "wb", in which no line end is changed on the way).
std::FILE *standardinput();
std::FILE *standardoutput(const char *mode);

// Makes a write that a signal would end (to a pipe whose reader has gone, beyond a
// limit on file size) fail as any failed write does, so that the run can say so.
void ignorewritesignals();

// The program's arguments after its name; on Windows taken from its UTF-16 command
// line, in UTF-8.
std::vector<std::string> commandarguments(int argc, char **argv);

// Prints line (UTF-8) and a line end on stream; on a Windows console in its own
// letters, whatever its code page.
void printline(std::FILE *stream, const std::string &line);

// printline, with the signals that end a run (Ctrl-C, a hang-up, a termination) held
// off until the line and all before it are written out, so that a run interrupted
// while it draws leaves the terminal after a whole line: a line that ends its
// escapes and resets the colours leaves no colour behind. False, errno set, if a write
// failed.
bool printwholeline(std::FILE *stream, const std::string &line);

// Has text written to standard output if a signal that ends a run (Ctrl-C, a hang-up,
// a termination) ends it from here on, before it ends: what puts the terminal back as
// it was (the cursor shown). Null: nothing from here on. text must outlive the run.
// Such a signal comes between the lines of printwholeline.
void restoreonsignal(const char *text);

// Lets the terminal escapes (colours) printed on stream take effect: on a Windows
// console, by turning on its processing of them; elsewhere terminals do already.
void allowescapes(std::FILE *stream);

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

// name in UTF-16, in the form that opens it however long it is; empty if it holds a
// NUL byte or is not text of the code page that form gives.
std::wstring widename(const std::string &name, nameform form);

// The errno for a Windows error code (GetLastError).
int errnofor(unsigned long error);
#endif

#endif
