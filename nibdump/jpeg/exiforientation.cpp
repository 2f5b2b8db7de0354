// nibdump: how a photo stands, from its EXIF orientation.
#include "exiforientation.h"

#include <libexif/exif-data.h>

// Reads the orientation out of a photo's EXIF data and maps it to a turning. exiforientation lets
// libexif parse the segment and falls back to 1 for what it can't use; orientationturn gives 1 and
// unknown numbers the default turning.
unsigned int exiforientation(const unsigned char *segment, std::size_t length)
{
    if (!segment || length == 0 || length > 0xFFFF)
        return 1;
    ExifData *data = exif_data_new_from_data(segment, static_cast<unsigned int>(length));
    if (!data)
        return 1;
    unsigned int orientation = 1;
    ExifEntry *entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    // exif_get_short reads two bytes, so the entry must hold a SHORT of at least that size.
    if (entry && entry->format == EXIF_FORMAT_SHORT && entry->components >= 1 && entry->data &&
        entry->size >= 2) {
        // The bytes 00 06 are 6 in big-endian data but 1536 in little-endian.
        const ExifShort stored = exif_get_short(entry->data, exif_data_get_byte_order(data));
        orientation = stored >= 1 && stored <= 8 ? stored : 1;
    }
    // Frees entry as well, so stored is taken before.
    exif_data_unref(data);
    return orientation;
}

turning orientationturn(unsigned int orientation)
{
    switch (orientation) {
    case 2:
        return {0, flipping::horizontal};
    case 3:
        return {180, flipping::none};
    case 4:
        return {0, flipping::vertical};
    // The turn comes before the flip: a red row over a blue one stands right after 90 degrees,
    // then left once flipped.
    case 5:
        return {90, flipping::horizontal};
    case 6:
        return {90, flipping::none};
    case 7:
        return {90, flipping::vertical};
    case 8:
        return {270, flipping::none};
    default:
        return {};
    }
}
