// nibdump: an array of the text, its items recorded.
#include "arraytext.h"

#include <numeric>
#include <utility>

// The text of entries held until their declaration can be made, up to a limit.
class arraytext::gathering final : public blockwatcher {
  public:
    // The writer has no file and hands its blocks to this object as its watcher. It is the last
    // member declared, so limit, text and over are set up before it and outlive it.
    explicit gathering(std::size_t limit)
        : limit(limit), writer(nullptr, std::size_t{64} * 1024, this)
    {
    }

    void take(const unsigned char *bytes, std::size_t length) override
    {
        // A block that would pass the limit is dropped whole, while text of exactly limit bytes is
        // kept. A shorter block may still be appended later, but over stays set and close()
        // discards everything.
        if (text.size() + length > limit) {
            over = true;
            return;
        }
        text.append(reinterpret_cast<const char *>(bytes), length);
    }

    const std::size_t limit;
    std::string text;
    bool over = false;
    blockwriter writer;
};

arraytext::arraytext(blockwriter &textfile, const std::string &name, const std::string &declaration,
                     itemstyle style, bool invert)
    : textfile(textfile), out(&textfile), style(style), invert(invert)
{
    written.name = name;
    textfile.write(declaration + " = {\n");
}

// The member gathered is declared before out, so its writer exists when out takes its address.
// Until close() nothing goes to textfile from here.
arraytext::arraytext(blockwriter &textfile, const std::string &name, declarer declare,
                     itemstyle style, bool invert, std::size_t limit)
    : textfile(textfile), gathered(std::make_unique<gathering>(limit)), out(&gathered->writer),
      declare(std::move(declare)), style(style), invert(invert)
{
    written.name = name;
}

// Defined here because gathering is complete only in this file, and unique_ptr needs the complete
// type to delete it.
arraytext::~arraytext() = default;

void writtenarray::additem(std::uint64_t start, std::uint64_t size)
{
    // An item joins the last run only if it has the same size and starts where that run ends.
    // Sizes 3, 0 and 6 make three runs, starting at 0, 3 and 3.
    if (!runs.empty() && runs.back().size == size &&
        runs.back().start + runs.back().size * runs.back().count == start)
        ++runs.back().count;
    else
        runs.push_back({start, size, 1});
}

std::uint64_t writtenarray::itemcount() const
{
    return std::accumulate(
        runs.begin(), runs.end(), std::uint64_t{0},
        [](std::uint64_t count, const itemrun &run) { return count + run.count; });
}

// Takes the counts of the runs passed over off the caller's i: with runs of 2 and 3 items, item 3
// becomes place 1 of the second run.
const writtenarray::itemrun *writtenarray::runof(std::uint64_t &i) const
{
    for (const itemrun &run : runs) {
        if (i < run.count)
            return &run;
        i -= run.count;
    }
    return nullptr;
}

std::uint64_t writtenarray::itemstart(std::uint64_t i) const
{
    const itemrun *run = runof(i);
    return run ? run->start + i * run->size : 0;
}

std::uint64_t writtenarray::itementries(std::uint64_t i) const
{
    const itemrun *run = runof(i);
    return run ? run->size : 0;
}

void arraytext::additem()
{
    // The size is the growth in entries since beginitem(), so an item lasts until the next
    // beginitem() or close(), not until enditem().
    if (itemopen)
        written.additem(itemstart, entrycount() - itemstart);
    itemopen = false;
}

byteentries &arraytext::beginitem()
{
    // The previous item must be recorded before itemstart is overwritten below.
    additem();
    if (style == itemstyle::braced && current) { // each item's entries start anew
        earlier += current->count();
        current.reset();
    }
    itemopen = true;
    itemstart = entrycount();
    if (style == itemstyle::braced)
        out->write("{\n", 2);
    return entries();
}

byteentries &arraytext::entries()
{
    // In a braced array a reference from an earlier item is dead once the next beginitem() has
    // reset current.
    if (!current)
        current = std::make_unique<byteentries>(*out, invert);
    return *current;
}

void arraytext::enditem()
{
    if (style == itemstyle::braced)
        out->write("},\n", 3);
}

bool arraytext::close()
{
    // No beginitem() follows the last item, so it is added here, before declare reads the record.
    additem();
    written.entries = entrycount();
    if (gathered) {
        // Pushes the last partial block into take(), which may be what sets over, so this comes
        // before the test.
        gathered->writer.flush();
        if (gathered->over)
            return false;
        textfile.write(declare(written) + " = {\n");
        textfile.write(gathered->text);
    }
    textfile.write("};\n", 3);
    return true;
}
