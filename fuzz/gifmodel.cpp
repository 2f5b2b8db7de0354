// Fuzzing nibdump: the model of a GIF file's frames, drawn here from giflib's images.
#include "gifmodel.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>

namespace {

// Decodes a GIF held in memory with giflib and composes its images into whole RGBA frames.
// modelgif opens the bytes through readmemory, which moves the position in a memoryfile forward,
// and has giflib take in the whole file before anything is drawn. Then each image in turn is drawn
// on one shared canvas under its control block, the canvas is saved as a frame, and only after
// that does the disposal prepare it for the next image.
struct memoryfile {
    const std::string &bytes;
    std::size_t next = 0;
};

// Near the end it hands over fewer bytes than asked and returns that smaller count. next never
// passes the size, so the subtraction can't wrap.
int readmemory(GifFileType *gif, GifByteType *to, int count)
{
    auto *file = static_cast<memoryfile *>(gif->UserData);
    const std::size_t taken =
        std::min(static_cast<std::size_t>(std::max(count, 0)), file->bytes.size() - file->next);
    std::copy_n(file->bytes.data() + file->next, taken, to);
    file->next += taken;
    return static_cast<int>(taken);
}

// The last graphic control extension among an image's extension blocks.
GraphicsControlBlock controlof(const SavedImage &image)
{
    // Stands where no block decodes: its transparent index, -1, matches no pixel. A later block
    // that fails to decode leaves the last good one in force.
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    for (int i = 0; i < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock &block = image.ExtensionBlocks[i];
        GraphicsControlBlock found;
        if (block.Function == GRAPHICS_EXT_FUNC_CODE &&
            DGifExtensionToGCB(static_cast<std::size_t>(block.ByteCount), block.Bytes, &found) ==
                GIF_OK)
            control = found;
    }
    return control;
}

void draw(const GifFileType &gif, const SavedImage &image, const GraphicsControlBlock &control,
          std::vector<unsigned char> &canvas)
{
    const GifImageDesc &desc = image.ImageDesc;
    const ColorMapObject *map = desc.ColorMap ? desc.ColorMap : gif.SColorMap;
    // 64-bit counters keep the index products from overflowing: 65535 x 65535 pixels are too many
    // for an int.
    for (std::int64_t y = 0; y < desc.Height; ++y) {
        for (std::int64_t x = 0; x < desc.Width; ++x) {
            const std::int64_t left = desc.Left + x, top = desc.Top + y;
            // Only the right and bottom edges need clipping, as GIF positions are never negative.
            if (left >= gif.SWidth || top >= gif.SHeight)
                continue;
            const int index = image.RasterBits[y * desc.Width + x];
            if (index == control.TransparentColor)
                continue;
            unsigned char *pixel = canvas.data() + 4 * (top * gif.SWidth + left);
            const bool known = map && index < map->ColorCount;
            pixel[0] = known ? map->Colors[index].Red : 0;
            pixel[1] = known ? map->Colors[index].Green : 0;
            pixel[2] = known ? map->Colors[index].Blue : 0;
            pixel[3] = 0xFF;
        }
    }
}

// Clips as draw does: left 3 and width 4 on a screen 5 wide clear columns 3 and 4.
void clear(const GifFileType &gif, const GifImageDesc &desc, std::vector<unsigned char> &canvas)
{
    for (std::int64_t y = desc.Top; y < std::min<std::int64_t>(desc.Top + desc.Height, gif.SHeight);
         ++y)
        for (std::int64_t x = desc.Left;
             x < std::min<std::int64_t>(desc.Left + desc.Width, gif.SWidth); ++x)
            std::memset(canvas.data() + 4 * (y * gif.SWidth + x), 0, 4);
}

} // namespace

// On failure frames stays untouched. Pixels are appended, so it must come in without any.
bool modelgif(const std::string &bytes, std::uint64_t mostpixels, gifframes &frames)
{
    memoryfile file{bytes};
    int error = 0;
    GifFileType *gif = DGifOpen(&file, readmemory, &error);
    if (!gif)
        return false;
    // Sides are 16-bit in a GIF, so area times the image count fits in 64 bits.
    const std::uint64_t area = std::uint64_t(gif->SWidth) * std::uint64_t(gif->SHeight);
    bool read = DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0 &&
                area * std::uint64_t(std::max(gif->ImageCount, 0)) <= mostpixels;
    // A raster may be null only where the image has no pixels, since draw then never reads it.
    for (int i = 0; read && i < gif->ImageCount; ++i)
        read = gif->SavedImages[i].RasterBits != nullptr ||
               std::int64_t{gif->SavedImages[i].ImageDesc.Width} *
                       gif->SavedImages[i].ImageDesc.Height ==
                   0;
    if (read) {
        frames.width = static_cast<std::uint32_t>(gif->SWidth);
        frames.height = static_cast<std::uint32_t>(gif->SHeight);
        frames.count = static_cast<std::uint64_t>(gif->ImageCount);
        std::vector<unsigned char> canvas(area * 4, 0);
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage &image = gif->SavedImages[i];
            const GraphicsControlBlock control = controlof(image);
            // Copied before drawing, because disposal 3 has to undo this image.
            const std::vector<unsigned char> before = canvas;
            draw(*gif, image, control, canvas);
            frames.pixels.insert(frames.pixels.end(), canvas.begin(), canvas.end());
            if (control.DisposalMode == DISPOSE_BACKGROUND)
                clear(*gif, image.ImageDesc, canvas);
            else if (control.DisposalMode == DISPOSE_PREVIOUS)
                canvas = before;
        }
    }
    DGifCloseFile(gif, &error);
    return read;
}
