// nibdump: the answers typed at the prompts and the files they name.
#include "nibdump.h"

#include <sys/stat.h>

namespace {

// Blank, tab, line end, vertical tab, form feed or carriage return.
bool iswhite(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

std::string readname(std::FILE *answers)
{
    int c = std::getc(answers);
    while (c != EOF && iswhite(c))
        c = std::getc(answers);
    std::string name;
    while (c != EOF && !iswhite(c)) {
        name += static_cast<char>(c);
        c = std::getc(answers);
    }
    if (c != EOF)
        std::ungetc(c, answers); // the white space after a name stays unread
    return name;
}

std::FILE *openbitmap(const std::string &name)
{
    std::FILE *file = std::fopen(name.c_str(), "rb");
    struct stat status;
    if (file && (fstat(fileno(file), &status) != 0 || S_ISDIR(status.st_mode))) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

bool samefile(std::FILE *opened, const std::string &name)
{
    struct stat openedstatus;
    struct stat namedstatus;
    if (fstat(fileno(opened), &openedstatus) != 0 || stat(name.c_str(), &namedstatus) != 0)
        return false;
    return openedstatus.st_dev == namedstatus.st_dev && openedstatus.st_ino == namedstatus.st_ino;
}

std::int64_t knownsize(std::FILE *file)
{
    struct stat status;
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode))
        return -1;
    return status.st_size;
}
