// nibdump: how a photo stands, from the orientation that its EXIF data state, read
// through libexif.
#ifndef NIBDUMP_JPEG_EXIFORIENTATION_H
#define NIBDUMP_JPEG_EXIFORIENTATION_H

#include "nibdump/picture/framing.h"

#include <cstddef>

// The orientation tag of the EXIF data of an APP1 segment, its bytes from "Exif\0\0"
// on: 1 to 8; 1 (as stored) where there is none, or one past 8.
unsigned int exiforientation(const unsigned char *segment, std::size_t length);

// The turn that shows a picture stored in orientation as viewers show it: 1 none, 2
// flipped left to right, 3 turned 180 degrees, 4 flipped top to bottom, 5 turned 90
// degrees and flipped left to right, 6 turned 90, 7 turned 90 and flipped top to
// bottom, 8 turned 270.
turning orientationturn(unsigned int orientation);

#endif
