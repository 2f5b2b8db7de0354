// The console layer: the output that a command line names, replaced whole or not at
// all; each platform's part is in outputfile_posix.cpp and outputfile_windows.cpp.
#include "outputfile.h"
#include "files.h"

#include <cerrno>

outputfile::~outputfile()
{
    if (stream)
        discard();
}

bool outputfile::open(const std::string &name, const char *mode)
{
    refusedbyfolder = false;
    stream =
        name == "-" ? standardoutput(mode) : openbeside(name, mode, replacing, refusedbyfolder);
    return stream != nullptr;
}

bool outputfile::keep()
{
    const bool closed = std::fclose(stream) == 0;
    stream = nullptr;
    if (!replacing)
        return closed;
    if (closed && putinplace(*replacing)) {
        replacing.reset();
        return true;
    }
    const int error = errno;
    discard();
    errno = error;
    return false;
}

void outputfile::discard()
{
    if (stream)
        std::fclose(stream);
    stream = nullptr;
    if (replacing)
        remove(*replacing);
    replacing.reset();
}
