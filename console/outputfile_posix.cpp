// The console layer: the output that a command line names, replaced whole or not at
// all, on POSIX systems.
#include "endrun.h"
#include "files.h"
#include "outputfile.h"
#include "place_posix.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

struct outputfile::replacement {
    explicit replacement(const std::string &name) : where(name) {}
    place where;
    std::string temporary; // its name in where's folder
};

namespace {

// The temporary file being written, for a run that ends where it stands: its folder and
// its name there. Set by outputfile::open, cleared when the file is kept or discarded.
volatile std::sig_atomic_t pending = 0;
int pendingfolder = AT_FDCWD;
char pendingname[PATH_MAX + 1];

void catchinterrupts();

// Notes the temporary file name in folder as the one being written.
void setpending(int folder, const std::string &name)
{
    pending = 0;
    if (name.size() > PATH_MAX)
        return;
    pendingfolder = folder;
    name.copy(pendingname, name.size());
    pendingname[name.size()] = '\0';
    catchinterrupts();
    pending = 1;
}

void clearpending()
{
    pending = 0;
}

// Ends a run by the signal that interrupts it, its temporary file removed.
void interrupted(int signal)
{
    removetemporary();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Catches the signals that interrupt a run, but those that the run was started to
// ignore (as a shell does for a program in the background).
void catchinterrupts()
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
                             SIGPROF, SIGXCPU}) {
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) != 0 || before.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = interrupted;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

// The name of the temporary file beside leaf: leaf's last part, cut to leave room for
// the ending in a folder entry, then ".PID.partial" and, after a first try, "-try".
std::string temporaryname(const std::string &leaf, int attempt)
{
    const std::size_t partstart = leaf.rfind('/') + 1;
    const std::size_t room = NAME_MAX - 32;
    std::string name = leaf.substr(0, partstart + std::min(room, leaf.size() - partstart));
    name += "." + std::to_string(getpid());
    if (attempt > 0)
        name += "-" + std::to_string(attempt);
    return name + ".partial";
}

} // namespace

void outputfile::release::operator()(replacement *replaced) const
{
    delete replaced;
}

std::FILE *outputfile::openbeside(const std::string &name, const char *mode,
                                  replacementholder &replacing, bool &folder)
{
    if (name.empty()) {
        errno = ENOENT;
        return nullptr;
    }
    // A symbolic link keeps pointing where it did: the file it names is replaced.
    std::string target = name;
    if (char *resolved = realpath(name.c_str(), nullptr)) {
        target = resolved;
        std::free(resolved);
    }
    replacementholder replaced(new replacement(target));
    const place &where = replaced->where;
    if (where.folder() == -1)
        return nullptr;
    struct stat status;
    const bool exists = fstatat(where.folder(), where.leaf().c_str(), &status, 0) == 0;
    if (exists && S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        return nullptr;
    }
    if (exists && !S_ISREG(status.st_mode)) // a device or a pipe
        return createfile(name, mode, nameform::utf8);
    int descriptor = -1;
    for (int attempt = 0; descriptor == -1 && attempt < 100; ++attempt) {
        replaced->temporary = temporaryname(where.leaf(), attempt);
        descriptor = openat(where.folder(), replaced->temporary.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor == -1 && errno != EEXIST) {
            folder = errno == EACCES || errno == EPERM || errno == EROFS;
            return memorychecked(nullptr);
        }
    }
    if (descriptor == -1)
        return nullptr;
    if (exists)
        fchmod(descriptor, status.st_mode & 07777); // the replaced file's permissions
    setpending(where.folder(), replaced->temporary);
    std::FILE *opened = fdopen(descriptor, mode);
    if (!opened) {
        const int error = errno;
        close(descriptor);
        remove(*replaced);
        errno = error;
        return memorychecked(nullptr);
    }
    replacing = std::move(replaced);
    return opened;
}

bool outputfile::putinplace(const replacement &replaced)
{
    const place &where = replaced.where;
    if (renameat(where.folder(), replaced.temporary.c_str(), where.folder(),
                 where.leaf().c_str()) != 0)
        return false;
    clearpending();
    return true;
}

void outputfile::remove(const replacement &replaced)
{
    unlinkat(replaced.where.folder(), replaced.temporary.c_str(), 0);
    clearpending();
}

void removetemporary()
{
    if (pending)
        unlinkat(pendingfolder, pendingname, 0);
}
