// hexwiden: the answers typed at the prompts and the files they name.
#include "hexwiden.h"

#include <sys/stat.h>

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

std::FILE *openinput(const std::string &name)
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
