// The console layer: the files that the answers name, and the console, on POSIX systems.
#include "endrun.h"
#include "files.h"

#include <sys/stat.h>

std::FILE *openinput(const std::string &name)
{
    if (holdsnul(name))
        return nullptr;
    std::FILE *file = memorychecked(std::fopen(name.c_str(), "rb"));
    struct stat status;
    if (file && (fstat(fileno(file), &status) != 0 || S_ISDIR(status.st_mode))) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

std::FILE *createfile(const std::string &name, const char *mode)
{
    return holdsnul(name) ? nullptr : memorychecked(std::fopen(name.c_str(), mode));
}

bool samefile(std::FILE *opened, const std::string &name)
{
    struct stat openedstatus;
    struct stat namedstatus;
    if (holdsnul(name) || fstat(fileno(opened), &openedstatus) != 0 ||
        stat(name.c_str(), &namedstatus) != 0)
        return false;
    return openedstatus.st_dev == namedstatus.st_dev && openedstatus.st_ino == namedstatus.st_ino;
}

bool nameexists(const std::string &name)
{
    struct stat status;
    return !holdsnul(name) && stat(name.c_str(), &status) == 0;
}

bool consolewindowofitsown()
{
    return false; // a terminal stays open when a program ends
}
