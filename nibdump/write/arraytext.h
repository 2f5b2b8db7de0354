// nibdump: an array of the text: its declaration, its entries, and the items it holds
// (frames, glyphs), recorded for the sections written after it.
#ifndef NIBDUMP_WRITE_ARRAYTEXT_H
#define NIBDUMP_WRITE_ARRAYTEXT_H

#include "byteentries.h"
#include "console/blockwriter.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What an array of the text came to, once written: its name, its entries, and its
// items, in order, items of any size, kept as runs of items of one size (the frames
// of a sheet are one run, however many).
struct writtenarray {
    // Items one after another, each of size entries, from the entry start on.
    struct itemrun {
        std::uint64_t start;
        std::uint64_t size;
        std::uint64_t count;
    };

    std::string name;
    std::uint64_t entries = 0;
    std::vector<itemrun> runs;

    // Adds an item of size entries from the entry start on.
    void additem(std::uint64_t start, std::uint64_t size);
    // The items.
    std::uint64_t itemcount() const;
    // The entry where item i starts, and its entries; 0 for an item past the last.
    std::uint64_t itemstart(std::uint64_t i) const;
    std::uint64_t itementries(std::uint64_t i) const;

  private:
    // The run that holds item i, and i's place in it; null past the last.
    const itemrun *runof(std::uint64_t &i) const;
};

// How an array's items stand in it: run on, one after the other in one list of
// entries, or each an array of its own between "{" and "},", its lines starting anew.
enum class itemstyle { runon, braced };

// The text of an array named name: "<declaration> = {", its entries as they are
// written, "};". The declaration is known before the entries ("char walk[8][96]"), or
// made from what they came to: then the entries are gathered, at most limit bytes of
// text, and written after it when the array closes.
class arraytext {
  public:
    using declarer = std::function<std::string(const writtenarray &)>;

    // An array whose declaration is written first; pixels' bytes inverted where
    // invert.
    arraytext(blockwriter &textfile, const std::string &name, const std::string &declaration,
              itemstyle style, bool invert);
    // An array whose declaration declare makes once its entries are written.
    arraytext(blockwriter &textfile, const std::string &name, declarer declare, itemstyle style,
              bool invert, std::size_t limit);
    arraytext(const arraytext &) = delete;
    arraytext &operator=(const arraytext &) = delete;
    ~arraytext();

    // Starts the next item, and the entries it is written with.
    byteentries &beginitem();
    // Ends the item begun.
    void enditem();
    // The entries of the item begun, or of the array before its first item.
    byteentries &entries();
    // Closes the array; false where gathered entries passed their limit (nothing of
    // the array is written then).
    bool close();
    // What the array came to: at close, whole.
    const writtenarray &record() const { return written; }

  private:
    class gathering;

    blockwriter &textfile;
    std::unique_ptr<gathering> gathered; // where entries go before their declaration
    blockwriter *out;                    // the text file, or the gathering
    declarer declare;
    const itemstyle style;
    const bool invert;
    std::unique_ptr<byteentries> current;
    std::uint64_t earlier = 0; // entries of braced items before the current one
    bool itemopen = false;     // an item is begun, and not yet added to written
    std::uint64_t itemstart = 0;
    writtenarray written;

    // The entries written so far.
    std::uint64_t entrycount() const { return earlier + (current ? current->count() : 0); }
    // Adds the item begun, if any, to written: it ends here.
    void additem();
};

#endif
