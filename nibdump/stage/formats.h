// nibdump: the formats of picture files that it reads, each told by its signature.
#ifndef NIBDUMP_STAGE_FORMATS_H
#define NIBDUMP_STAGE_FORMATS_H

#include "nibdump/input/bytesource.h"
#include "nibdump/picture/picture.h"
#include "nibdump/picture/pixelform.h"

#include <cstdint>
#include <string>
#include <string_view>

// Reads a whole picture of the format from source, the file from its start, of
// knownsize bytes (-1 where the file can't tell), into read, for pixels as needs
// asks. The line that refuses it, or empty.
using picturereader = std::string (*)(bytesource &source, std::int64_t knownsize, picture &read,
                                      const pixelneeds &needs);

// A format: its name, the bytes its files start with, and its reader.
struct pictureformat {
    const char *name;
    std::string_view signature;
    picturereader read;
};

// The format of the file that source reads from its start, by its first bytes, which
// it leaves unread: null for a file of none of them. A file that ends inside a
// format's signature is taken as that format's, and one of none that is too short to
// hold the first format's signature as the first format's, whose reader refuses it as
// too short.
const pictureformat *formatof(bytesource &source);

// The formats' names, as messages and --help list them: "BMP, PNG, JPEG or GIF".
std::string formatnames();

// The line that refuses a file of none of the formats, naming them.
std::string notapicture();

#endif
