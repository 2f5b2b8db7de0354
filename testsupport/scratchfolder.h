// Tests of both tools and their console layer: a fresh folder of scratch files.
#ifndef TESTSUPPORT_SCRATCHFOLDER_H
#define TESTSUPPORT_SCRATCHFOLDER_H

#include <filesystem>
#include <string>

// A fresh, empty folder for one test, named name, in the test program's scratch
// folder (SCRATCH_FOLDER).
inline std::filesystem::path freshfolder(const std::string &name)
{
    std::filesystem::path folder = std::filesystem::path(SCRATCH_FOLDER) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

#endif
