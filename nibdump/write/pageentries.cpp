// nibdump: the entries of a 1-bit picture cut into the pages of monochrome display
// controllers, a byte a column of 8 rows.
#include "pageentries.h"

#include <algorithm>

namespace {

// The lowest bit of each index's value.
valuetable lowestbits(const valuetable &values)
{
    valuetable bits{};
    for (std::size_t index = 0; index < values.size(); ++index)
        bits[index] = static_cast<unsigned char>(values[index] & 1U);
    return bits;
}

} // namespace

pageentries::pageentries(bytesink &entries, std::uint64_t width, unsigned int heldbits,
                         const valuetable &values)
    : entries(entries), width(static_cast<std::size_t>(width)), cuts(heldform{width, heldbits}),
      eightbit(heldbits == 8), bit(lowestbits(values))
{
}

void pageentries::put(const unsigned char *rows, std::size_t count)
{
    if (page.empty()) // at the first row: a picture of no rows holds no page
        page.assign(width, 0);
    while (count > 0) {
        const rowcuts::cut cut = cuts.next(count);
        if (eightbit) {
            unsigned char *column = page.data() + rowdone;
            for (std::size_t i = 0; i < cut.whole; ++i)
                column[i] = static_cast<unsigned char>(column[i] | bit[rows[i]] << row);
        } else { // two columns a byte
            unsigned char *column = page.data() + 2 * rowdone;
            for (std::size_t i = 0; i < cut.whole; ++i) {
                column[2 * i] =
                    static_cast<unsigned char>(column[2 * i] | bit[leftpixel(rows[i])] << row);
                column[2 * i + 1] =
                    static_cast<unsigned char>(column[2 * i + 1] | bit[rightpixel(rows[i])] << row);
            }
            if (cut.single())
                column[2 * cut.whole] = static_cast<unsigned char>(
                    column[2 * cut.whole] | bit[leftpixel(rows[cut.whole])] << row);
        }
        rows += cut.taken;
        count -= cut.taken;
        rowdone += cut.taken;
        if (cut.rowend) {
            rowdone = 0;
            if (++row == 8)
                putpage();
        }
    }
}

void pageentries::finish()
{
    if (row > 0) // the rows missing from the last page are index 0 already
        putpage();
}

void pageentries::putpage()
{
    entries.put(page.data(), page.size());
    std::fill(page.begin(), page.end(), 0);
    row = 0;
}
