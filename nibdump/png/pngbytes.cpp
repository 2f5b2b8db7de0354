// nibdump: a PNG file's bytes as a decoder takes them from the file as it is read.
#include "pngbytes.h"

#include <algorithm>
#include <cstring>

const unsigned char pngsignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool sequentialbytes::read(unsigned char *to, std::size_t count)
{
    std::size_t done = 0;
    if (signaturegiven < sizeof pngsignature) {
        done = std::min(count, sizeof pngsignature - signaturegiven);
        std::memcpy(to, pngsignature + signaturegiven, done);
        signaturegiven += done;
    }
    const std::size_t got = source.read(to + done, count - done);
    endreached = endreached || done + got < count;
    return !endreached;
}
