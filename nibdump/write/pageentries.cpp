// nibdump: the entries of a 1-bit picture cut into the pages of monochrome display
// controllers, a byte a column of 8 rows.
#include "pageentries.h"
#include "nibdump/rowsource.h"

#include <algorithm>

pageentries::pageentries(byteentries &entries, std::int32_t width, unsigned int heldbits)
    : entries(entries), width(static_cast<std::size_t>(std::max(width, 0))),
      rowbytes(static_cast<std::size_t>(rowbytesfor(this->width, heldbits))),
      eightbit(heldbits == 8)
{
}

void pageentries::put(const unsigned char *rows, std::size_t count)
{
    if (page.empty()) // at the first row: a picture of no rows holds no page
        page.assign(width, 0);
    while (count > 0) {
        const std::size_t taken = std::min(count, rowbytes - rowdone);
        if (eightbit) {
            unsigned char *column = page.data() + rowdone;
            for (std::size_t i = 0; i < taken; ++i)
                column[i] = static_cast<unsigned char>(column[i] | (rows[i] & 1U) << row);
        } else { // two columns a byte; an odd width's last low nibble is fill
            unsigned char *column = page.data() + 2 * rowdone;
            const std::size_t pairs = std::min(taken, (width - 2 * rowdone) / 2);
            for (std::size_t i = 0; i < pairs; ++i) {
                column[2 * i] =
                    static_cast<unsigned char>(column[2 * i] | (rows[i] >> 4 & 1U) << row);
                column[2 * i + 1] =
                    static_cast<unsigned char>(column[2 * i + 1] | (rows[i] & 1U) << row);
            }
            if (pairs < taken)
                column[2 * pairs] =
                    static_cast<unsigned char>(column[2 * pairs] | (rows[pairs] >> 4 & 1U) << row);
        }
        rows += taken;
        count -= taken;
        rowdone += taken;
        if (rowdone == rowbytes) {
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
