// nibdump: a text as a list of sections written in turn (defines, arrays, a
// descriptor), each with its declaration and its entries, each able to read what the
// arrays before it came to.
#ifndef NIBDUMP_WRITE_SECTIONS_H
#define NIBDUMP_WRITE_SECTIONS_H

#include "arraytext.h"
#include "console/blockwriter.h"

#include <memory>
#include <string>
#include <vector>

// The arrays written so far, in their order.
class writtenarrays {
  public:
    void add(writtenarray array) { arrays.push_back(std::move(array)); }
    // The array named name; null where none is written.
    const writtenarray *named(const std::string &name) const;

  private:
    std::vector<writtenarray> arrays;
};

class section {
  public:
    section() = default;
    section(const section &) = delete;
    section &operator=(const section &) = delete;
    virtual ~section() = default;

    // Writes the section after those before it, whose arrays are in written, adding
    // its own; false, the text left unfinished, if a read fails on the way.
    virtual bool write(blockwriter &textfile, writtenarrays &written) const = 0;
};

using sectionlist = std::vector<std::unique_ptr<section>>;

// Writes each section in turn; false at the first that fails.
bool writesections(blockwriter &textfile, const sectionlist &sections);

#endif
