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

// What an array of the text came to, once written: its name, its entries, and the
// entry at which each of its items starts, in order, items of any size.
struct writtenarray {
    std::string name;
    std::uint64_t entries = 0;
    std::vector<std::uint64_t> itemstarts;

    // The entries of item i.
    std::uint64_t itementries(std::size_t i) const
    {
        const std::uint64_t end = i + 1 < itemstarts.size() ? itemstarts[i + 1] : entries;
        return end - itemstarts[i];
    }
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
    writtenarray written;
};

#endif
