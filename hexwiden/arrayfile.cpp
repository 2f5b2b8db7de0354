// hexwiden: an array file read whole: the text outside arrays copied, and into arrays
// and the arrays nested in them.
#include "arrayfile.h"
#include "arrays.h"
#include "ctext.h"
#include "sizes.h"

namespace {

// The entries of the array file's own format: hex numbers, by the scan chosen.
class hexentries : public entryreader {
  public:
    explicit hexentries(numberscan scan) : scan(scan) {}
    int convert(textreader &in, textwriter &out, int &valuecount) override
    {
        return convertvalues(in, out, valuecount, scan);
    }
    bool startsentry(int c) const override { return startsnumber(c); }

  private:
    const numberscan scan;
};

// Copies the text outside arrays, comments and literals whole, up to and including the
// "{" that opens an array: gives '{', endofinput or cutoff. The size in the
// declaration of an array, "[SIZE] = {", is written doubled.
int copyoutside(textreader &in, textwriter &out)
{
    heldsize held;
    for (int c = in.get(); c != endofinput; c = in.get()) {
        if (c == '{') {
            held.release(out, true);
            out.put(c);
            return c;
        }
        if (passoutside(in, out, held, c) == passed::cutoff)
            return cutoff;
    }
    held.release(out, false);
    return endofinput;
}

} // namespace

void convertarrayfile(textreader &in, textwriter &out, numberscan scan)
{
    hexentries entries(scan);
    for (;;) {
        const int c = copyoutside(in, out);
        out.put('\n');
        if (c == endofinput)
            out.put('\n');
        if (c != '{' || convertarray(in, out, entries) != arrayend::closed)
            return;
    }
}
