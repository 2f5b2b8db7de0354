// Tests of both tools: a text that a tool wrote, built by a compiler.
#ifndef TESTSUPPORT_COMPILING_H
#define TESTSUPPORT_COMPILING_H

#include "programrun.h"

#include <cstdlib>
#include <filesystem>
#include <string>

// True if compiler, with flags, compiles file in folder into an object file (no
// program): a warning fails it only under -Werror.
inline bool compiles(const std::filesystem::path &folder, const std::string &compiler,
                     const std::string &flags, const std::string &file)
{
    const std::string command = "cd " + programrun::quoted(folder.string()) + " && " +
                                programrun::quoted(compiler) + " " + flags + " -c " +
                                programrun::quoted(file) + " -o object.o 2> compiler.txt";
    return std::system(command.c_str()) == 0;
}

#endif
