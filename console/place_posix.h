// The console layer, POSIX systems: where a named file lies, however long its name.
#ifndef CONSOLE_PLACE_POSIX_H
#define CONSOLE_PLACE_POSIX_H

#include <string>

// A named file's folder, open, and its name there, for the *at() system calls. A name
// that the system takes whole is left whole, relative to the working folder; a longer
// one is walked a folder at a time. folder() is -1, errno set, if the walk fails.
class place {
  public:
    explicit place(const std::string &name);
    ~place();
    place(const place &) = delete;
    place &operator=(const place &) = delete;

    int folder() const { return opened; }
    const std::string &leaf() const { return within; }

  private:
    int opened;
    std::string within; // the name in the folder
};

#endif
