// The console layer: the output that a command line names, replaced whole or not at all.
#ifndef CONSOLE_OUTPUTFILE_H
#define CONSOLE_OUTPUTFILE_H

#include <cstdio>
#include <memory>
#include <string>

// The file that a run writes its text to: standard output for "-"; a device or a pipe,
// written directly; or a regular file, new or not, which is replaced whole: the text
// goes to a temporary file beside it, NAME.PID.partial, which takes its place only once
// all of it is written and closed, and is removed instead on a failure, an interrupt
// (Ctrl-C, a hang-up, a termination) or when memory runs out (removetemporary).
class outputfile {
  public:
    outputfile() = default;
    ~outputfile();
    outputfile(const outputfile &) = delete;
    outputfile &operator=(const outputfile &) = delete;

    // Opens name (UTF-8) for writing in mode ("w" or "wb"); false, errno set, if it
    // can't be.
    bool open(const std::string &name, const char *mode);
    // After an open that failed: true if the named file's folder refused a temporary
    // file beside it (no right to write there, or a read-only file system), not the file.
    bool folderrefused() const { return refusedbyfolder; }
    std::FILE *file() const { return stream; }
    // True where the file is a regular one, replaced whole: what is written is thrown
    // away if the run fails.
    bool replaces() const { return replacing != nullptr; }
    // Closes the file and puts the text in the named file's place; false, errno set,
    // if a write, the close or the renaming fails, and then the named file is as it was.
    bool keep();
    // Closes the file, leaving a named regular file as it was.
    void discard();

  private:
    struct replacement; // the temporary file and the file that it replaces, per platform
    struct release {    // deletes a replacement, where it is defined
        void operator()(replacement *replaced) const;
    };
    using replacementholder = std::unique_ptr<replacement, release>;

    // Each platform's part (outputfile_posix.cpp, outputfile_windows.cpp): name opened
    // for writing in mode, directly (a device, a pipe) or as a temporary file beside it,
    // which replacing then holds; null, errno set, if it can't be, and folder set if
    // the temporary file can't be made. The temporary put in the named file's place
    // (false, errno set, if it can't be), or removed.
    static std::FILE *openbeside(const std::string &name, const char *mode,
                                 replacementholder &replacing, bool &folder);
    static bool putinplace(const replacement &replaced);
    static void remove(const replacement &replaced);

    std::FILE *stream = nullptr;
    replacementholder replacing;
    bool refusedbyfolder = false;
};

// Removes the temporary file being written, if there is one, for a run that ends where
// it stands. Safe in a signal handler.
void removetemporary();

#endif
