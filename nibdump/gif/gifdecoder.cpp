// nibdump: a GIF file's records read through giflib.
#include "gifdecoder.h"
#include "nibdump/input/refusals.h"

#include <cstring>
#include <gif_lib.h>

namespace {

// giflib's input: as many of the bytes asked for as the file has.
int readbytes(GifFileType *gif, GifByteType *to, int count)
{
    // UserData holds what open passed to DGifOpen as its first argument, the address of the file
    // member, so the cast has to name that same type.
    auto *file = static_cast<filebytes *>(gif->UserData);
    // A count of 0 or less is answered before the cast, as a negative one would turn into a huge
    // size.
    return count <= 0 ? 0 : static_cast<int>(file->readsome(to, static_cast<std::size_t>(count)));
}

colourtable coloursof(const ColorMapObject *map)
{
    colourtable colours;
    // The loop tests map before its count, so an image or screen with no table gives an empty one.
    for (int i = 0; map && i < map->ColorCount; ++i)
        colours.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
    return colours;
}

} // namespace

gifdecoder::~gifdecoder()
{
    // gif is null where open was never called or DGifOpen failed. Only giflib's state is released
    // here; file is a reference and stays with its owner.
    if (gif)
        DGifCloseFile(gif, nullptr);
}

std::string gifdecoder::refusal(int error) const
{
    // giflib sees only too few bytes, whether the read failed or the file ended, so file is asked
    // first, and giflib's own error counts only when neither happened.
    if (file.failed())
        return readerror;
    if (file.ended())
        return "Incomplete GIF file";
    // GifErrorString gives null for a code it doesn't know, and adding null to a string is
    // undefined.
    const char *words = GifErrorString(error);
    return std::string("Broken GIF file: ") + (words ? words : "unknown error");
}

std::string gifdecoder::refusal() const
{
    return refusal(gif->Error);
}

std::string gifdecoder::open(gifscreen &screen)
{
    int error = 0;
    gif = DGifOpen(&file, readbytes, &error);
    // With gif null there is no gif->Error to look at, so the code comes from the local error
    // instead.
    if (!gif)
        return refusal(error);
    screen.width = static_cast<std::uint32_t>(gif->SWidth);
    screen.height = static_cast<std::uint32_t>(gif->SHeight);
    screen.hastable = gif->SColorMap != nullptr;
    screen.colours = coloursof(gif->SColorMap);
    return "";
}

std::string gifdecoder::readextension(gifimage &image)
{
    int code = 0;
    GifByteType *block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
        return refusal();
    // block[0] is the sub-block's length and its data starts at block + 1; checking for 11 first
    // keeps memcmp within the data.
    const bool application = code == APPLICATION_EXT_FUNC_CODE && block && block[0] == 11 &&
                             std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0;
    if (code == GRAPHICS_EXT_FUNC_CODE && block) {
        GraphicsControlBlock control;
        // A control block that isn't 4 bytes long is turned down by giflib, and image then keeps
        // its defaults. Where no index is transparent, TransparentColor is -1, as in gifimage.
        if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) {
            image.transparent = control.TransparentColor;
            image.disposal = control.DisposalMode == DISPOSE_BACKGROUND ? gifdisposal::background
                             : control.DisposalMode == DISPOSE_PREVIOUS ? gifdisposal::previous
                                                                        : gifdisposal::keep;
            // The file counts in hundredths of a second: a DelayTime of 5 gives 50.
            image.delay = static_cast<unsigned int>(control.DelayTime) * 10;
        }
    }
    // Sub-blocks are read until giflib gives null, even for extensions that are ignored, as the
    // next record can't be found before that.
    for (bool first = true; block; first = false) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
            return refusal();
        // The count is stored low byte first: bytes 5 and 1 give 5 | 256, or 261.
        if (application && first && block && block[0] >= 3 && block[1] == 1)
            loopcount = block[2] | block[3] << 8;
    }
    return "";
}

std::string gifdecoder::nextimage(gifimage &image, bool &found)
{
    // Cleared once a call, not once a record, so what an extension sets lasts until the image
    // header that follows it.
    image = gifimage();
    found = false;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR)
            return refusal();
        if (record == TERMINATE_RECORD_TYPE)
            return "";
        if (record == EXTENSION_RECORD_TYPE) {
            if (std::string refused = readextension(image); !refused.empty())
                return refused;
            continue;
        }
        if (DGifGetImageHeader(gif) == GIF_ERROR)
            return refusal();
        const GifImageDesc &desc = gif->Image;
        image.left = static_cast<std::uint32_t>(desc.Left);
        image.top = static_cast<std::uint32_t>(desc.Top);
        image.width = static_cast<std::uint32_t>(desc.Width);
        image.height = static_cast<std::uint32_t>(desc.Height);
        image.interlaced = desc.Interlace;
        image.owntable = desc.ColorMap != nullptr;
        // The image's own table comes before the screen's; with neither, colours is empty.
        image.colours = coloursof(desc.ColorMap ? desc.ColorMap : gif->SColorMap);
        imagewidth = image.width;
        found = true;
        return "";
    }
}

std::string gifdecoder::readrow(unsigned char *indices)
{
    // indices needs room for imagewidth bytes, as set by the last nextimage. With the image's last
    // row giflib also reads past the data left over, which leaves the file at the next record.
    if (DGifGetLine(gif, indices, static_cast<int>(imagewidth)) == GIF_ERROR)
        return refusal();
    return "";
}

std::string gifdecoder::skippixels()
{
    int codesize = 0;
    GifByteType *block = nullptr;
    // These calls hand over the compressed sub-blocks as they are, until a null one ends the
    // image.
    if (DGifGetCode(gif, &codesize, &block) == GIF_ERROR)
        return refusal();
    while (block)
        if (DGifGetCodeNext(gif, &block) == GIF_ERROR)
            return refusal();
    return "";
}
