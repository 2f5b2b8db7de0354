// nibdump: a PNG file's bytes as a decoder takes them from the file as it is read: the
// signature, which the reading has taken, then the rest (input/filebytes.h has the
// other ways).
#ifndef NIBDUMP_PNG_PNGBYTES_H
#define NIBDUMP_PNG_PNGBYTES_H

#include "nibdump/input/filebytes.h"

#include <cstddef>
#include <cstdint>

// The PNG file's 8 first bytes.
extern const unsigned char pngsignature[8];

// The bytes as source gives them, which has taken the signature already: the
// signature, then the rest of the file.
class sequentialbytes : public filebytes {
  public:
    explicit sequentialbytes(bytesource &source) : source(source) {}
    bool read(unsigned char *to, std::size_t count) override;
    bool failed() const override { return source.readfailed(); }

  private:
    bytesource &source;
    std::size_t signaturegiven = 0;
};

#endif
