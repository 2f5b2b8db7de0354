// The console layer: the files that the answers and the arguments name, the standard
// streams, and the console, on POSIX systems.
#include "endrun.h"
#include "files.h"
#include "place_posix.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names up to this length go to the system whole; a longer one, with room for a
// temporary file's ending, is walked.
const std::size_t wholename = PATH_MAX - 64;

#ifdef O_PATH
const int folderflags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
const int folderflags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// The named file opened with flags (and mode for a new one) as a stream in streammode;
// null, errno set, if it can't be.
std::FILE *openstream(const std::string &name, int flags, const char *streammode)
{
    if (holdsnul(name)) {
        errno = ENOENT;
        return nullptr;
    }
    const place where(name);
    if (where.folder() == -1)
        return nullptr;
    const int descriptor = openat(where.folder(), where.leaf().c_str(), flags | O_CLOEXEC, 0666);
    if (descriptor == -1)
        return memorychecked(nullptr);
    std::FILE *file = memorychecked(fdopen(descriptor, streammode));
    if (!file)
        close(descriptor);
    return file;
}

// The status of the named file; false, errno set, if there is none.
bool statusof(const std::string &name, struct stat &status)
{
    if (holdsnul(name)) {
        errno = ENOENT;
        return false;
    }
    const place where(name);
    return where.folder() != -1 && fstatat(where.folder(), where.leaf().c_str(), &status, 0) == 0;
}

} // namespace

place::place(const std::string &name) : opened(AT_FDCWD), within(name)
{
    if (name.size() <= wholename)
        return;
    std::size_t start = 0;
    if (name[0] == '/') {
        opened = open("/", folderflags);
        start = 1;
    }
    for (std::size_t end = name.find('/', start); end != std::string::npos && opened != -1;
         end = name.find('/', start)) {
        if (end > start) {
            const int next = openat(opened, name.substr(start, end - start).c_str(), folderflags);
            if (opened != AT_FDCWD)
                close(opened);
            opened = next;
        }
        start = end + 1;
    }
    within = name.substr(start);
}

place::~place()
{
    if (opened >= 0)
        close(opened);
}

std::FILE *openinput(const std::string &name, nameform)
{
    std::FILE *file = openstream(name, O_RDONLY, "rb");
    struct stat status;
    if (file && fstat(fileno(file), &status) == 0 && S_ISDIR(status.st_mode)) {
        std::fclose(file);
        errno = EISDIR;
        return nullptr;
    }
    return file;
}

std::FILE *createfile(const std::string &name, const char *mode, nameform)
{
    return openstream(name, O_WRONLY | O_CREAT | O_TRUNC, mode);
}

bool samefile(std::FILE *opened, const std::string &name, nameform)
{
    struct stat openedstatus;
    struct stat namedstatus;
    if (fstat(fileno(opened), &openedstatus) != 0 || !statusof(name, namedstatus))
        return false;
    return openedstatus.st_dev == namedstatus.st_dev && openedstatus.st_ino == namedstatus.st_ino;
}

bool emptyfile(std::FILE *file)
{
    std::fflush(file);
    return ftruncate(fileno(file), 0) == 0;
}

bool nameexists(const std::string &name)
{
    struct stat status;
    return statusof(name, status);
}

std::FILE *standardinput()
{
    return stdin;
}

std::FILE *standardoutput(const char *)
{
    return stdout;
}

void ignorewritesignals()
{
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

std::vector<std::string> commandarguments(int argc, char **argv)
{
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void printline(std::FILE *stream, const std::string &line)
{
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
}

bool printwholeline(std::FILE *stream, const std::string &line)
{
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        sigaddset(&ending, signal);
    sigset_t before;
    sigprocmask(SIG_BLOCK, &ending, &before);
    printline(stream, line);
    const bool written = std::fflush(stream) == 0 && std::ferror(stream) == 0;
    const int error = errno;
    sigprocmask(SIG_SETMASK, &before, nullptr); // a signal held off ends the run here
    errno = error;
    return written;
}

namespace {

// What restoreonsignal writes: the one state that a signal handler must find.
const char *volatile restoring = nullptr;

// The signals that restoreonsignal catches, and what each did before: the run's end,
// or the removal of the -o file's temporary before it.
const int restoredsignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction beforerestoring[std::size(restoredsignals)];

extern "C" void restorethenend(int signal)
{
    const char *text = restoring;
    std::size_t length = 0;
    while (text && text[length] != '\0')
        ++length;
    if (length > 0 && write(STDOUT_FILENO, text, length) < 0) {
        // nothing more can be done as the run ends
    }
    // the signal handed on to what it did before, once this handler returns
    for (std::size_t i = 0; i < std::size(restoredsignals); ++i)
        if (restoredsignals[i] == signal)
            sigaction(signal, &beforerestoring[i], nullptr);
    raise(signal);
}

} // namespace

void restoreonsignal(const char *text)
{
    restoring = text;
    struct sigaction action = {};
    action.sa_handler = restorethenend;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(restoredsignals); ++i) {
        const int signal = restoredsignals[i];
        struct sigaction now = {};
        sigaction(signal, nullptr, &now);
        if (text && now.sa_handler != SIG_IGN && now.sa_handler != restorethenend) {
            beforerestoring[i] = now; // a signal that the run ignores stays ignored
            sigaction(signal, &action, nullptr);
        } else if (!text && now.sa_handler == restorethenend) {
            sigaction(signal, &beforerestoring[i], nullptr);
        }
    }
}

void allowescapes(std::FILE *) {}

bool consolewindowofitsown()
{
    return false; // a terminal stays open when a program ends
}
