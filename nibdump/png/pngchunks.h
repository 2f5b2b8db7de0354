// nibdump: a PNG file's chunks as the decoder is given them: those nibdump doesn't use
// skipped, each small chunk it uses checked whole before the decoder judges its values.
#ifndef NIBDUMP_PNG_PNGCHUNKS_H
#define NIBDUMP_PNG_PNGCHUNKS_H

#include "pngbytes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The bytes of the file that from gives, signature first, less every ancillary chunk
// but tRNS: text, colour profiles, and the like are read through, their checksums
// checked, and never kept, so that neither their number nor their size bounds
// anything. IHDR, PLTE and tRNS are read whole and their checksums checked before the
// decoder sees a byte of them. With checked, a file whose checksums were all checked
// before, they are not checked again. Each byte handed on is kept in kept too, unless
// it is null.
class pngchunks : public filebytes {
  public:
    pngchunks(filebytes &from, bool checked, std::vector<unsigned char> *kept = nullptr)
        : from(from), checked(checked), kept(kept)
    {
    }
    bool read(unsigned char *to, std::size_t count) override;
    bool failed() const override { return from.failed(); }
    std::string fault() const override { return broken; }

  private:
    bool nextchunk();
    bool skip(std::uint32_t length, const unsigned char *type);
    bool take(std::size_t count);
    bool end();

    filebytes &from;
    const bool checked;
    std::vector<unsigned char> *kept;
    std::vector<unsigned char> held; // bytes read ahead, handed on from heldnext
    std::size_t heldnext = 0;
    std::uint64_t passing = 0; // bytes of the current chunk handed on as they come
    bool signaturegiven = false;
    std::string broken;
};

#endif
