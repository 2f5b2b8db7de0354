// nibdump: rows of packed palette indices checked and handed on as held rows.
#include "indexedrows.h"
#include "refusals.h"

#include <utility>

// Takes packed palette indices in two passes over the same rows. takeindexed first has
// checkindices go through them all, so that a stray index refuses the picture before any row is
// handed on; then it restarts the rows and wraps them in an indexedrows, which checks each row
// again as it is drawn and converts it where a converter is set.
bool checkindices(rowsource &rows, std::uint64_t width, unsigned int bits, unsigned int fitbits,
                  strayindex &stray)
{
    const indexcheck check(bits, fitbits, width);
    const auto rowbytes = static_cast<std::size_t>(rowbytesfor(width, bits));
    const unsigned char *row = nullptr;
    // Reads on after a stray index is found: a later row may still fail, and takeindexed reports
    // that failure first.
    for (std::int64_t y = 0; rows.next(row); ++y)
        if (!stray.found)
            check.note(row, 0, rowbytes, y, stray);
    return rows.refusal().empty();
}

// held is sized from rowbytes, which must stay declared before it: members are set up in the
// class's order, not this list's.
indexedrows::indexedrows(std::unique_ptr<rowsource> rows, std::uint64_t width, unsigned int bits,
                         unsigned int heldbits, unsigned int fitbits)
    : rowsource(heldbits), rows(std::move(rows)), rowbytes(rowbytesfor(width, bits)),
      convert(converterfor(bits, heldbits)), check(bits, fitbits, width),
      heldrow(static_cast<std::size_t>(heldform{width, heldbits}.rowbytes())),
      held(static_cast<std::size_t>(heldbytes(rowbytes, bits, heldbits)))
{
}

std::size_t indexedrows::next(const unsigned char *&bytes)
{
    const unsigned char *row = nullptr;
    // 0 stands for the end and for a failure alike; failed() tells them apart. Once changed is
    // set, no further row is drawn.
    if (changed || !rows->next(row))
        return 0;
    if (!check.fits(row, 0, static_cast<std::size_t>(rowbytes))) {
        changed = true; // since the check: the file was rewritten under the reading
        return 0;
    }
    // With a converter the caller gets held, which the next row overwrites; without one, the
    // source's own row.
    if (convert) {
        convert(row, 0, static_cast<std::size_t>(rowbytes), held.data());
        row = held.data();
    }
    bytes = row;
    return heldrow;
}

std::string takeindexed(std::unique_ptr<rowsource> rows, geometry size, unsigned int depth,
                        bool grey, const pixelneeds &needs, picture &read)
{
    const auto width = static_cast<std::uint64_t>(size.width);
    const unsigned int fitbits = needs.indexbits();
    strayindex stray;
    if (!checkindices(*rows, width, depth, fitbits, stray))
        return rows->refusal();
    if (stray.found)
        return grey ? moregreys(fitbits, stray.index, stray.x, stray.y)
                    : moreindices(fitbits, stray.index, stray.x, stray.y);
    // The check has used the rows up, so they must start again from the top.
    if (!rows->restart())
        return rows->refusal();
    read.size = size;
    read.rows = std::make_unique<indexedrows>(std::move(rows), width, depth,
                                              heldbitsfor(depth, fitbits), fitbits);
    return "";
}
