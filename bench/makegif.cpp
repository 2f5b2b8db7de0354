// Writes a seeded animated GIF, FRAMES images of WIDTH x HEIGHT, as an animation tool
// saves one: the first image whole, each after it the rectangle that changed (a band
// of the picture redrawn), 16 colours, a delay of 40 ms and a loop for ever, by
// giflib's encoder.
// Usage: makegif WIDTH HEIGHT FRAMES SEED > file
#include "randombytes.h"

#include <cstdio>
#include <cstdlib>
#include <gif_lib.h>
#include <unistd.h>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: makegif WIDTH HEIGHT FRAMES SEED\n");
        return 2;
    }
    const auto width = static_cast<int>(std::strtol(argv[1], nullptr, 10));
    const auto height = static_cast<int>(std::strtol(argv[2], nullptr, 10));
    const auto frames = static_cast<int>(std::strtol(argv[3], nullptr, 10));
    randombytes random(std::strtoull(argv[4], nullptr, 10));
    int error = 0;
    GifFileType *gif = EGifOpenFileHandle(STDOUT_FILENO, &error);
    if (!gif)
        return 1;
    GifColorType colours[16];
    for (int i = 0; i < 16; ++i)
        colours[i] = {static_cast<GifByteType>(i * 17), static_cast<GifByteType>(255 - i * 9),
                      static_cast<GifByteType>(i * 5)};
    ColorMapObject *map = GifMakeMapObject(16, colours);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, width, height, 4, 0, map);
    const GifByteType loop[] = {1, 0, 0};
    EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
    EGifPutExtensionBlock(gif, 3, loop);
    EGifPutExtensionTrailer(gif);
    std::vector<GifPixelType> line(static_cast<std::size_t>(width));
    for (int frame = 0; frame < frames; ++frame) {
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 4, NO_TRANSPARENT_COLOR};
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
        // The first image whole, then a band of a third of the height that moves down.
        const int top = frame == 0 ? 0 : (frame * 7) % (height - height / 3);
        const int rows = frame == 0 ? height : height / 3;
        EGifPutImageDesc(gif, 0, top, width, rows, false, nullptr);
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < width; ++x) // runs of a colour, with a little noise
                line[static_cast<std::size_t>(x)] = static_cast<GifPixelType>(
                    ((x + frame * 3) / 24 + (top + y) / 16 + (random.next() % 16 == 0)) % 16);
            EGifPutLine(gif, line.data(), width);
        }
    }
    const bool closed = EGifCloseFile(gif, &error) == GIF_OK;
    GifFreeMapObject(map);
    return closed ? 0 : 1;
}
