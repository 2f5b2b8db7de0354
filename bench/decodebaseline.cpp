// The baseline of a decoded picture: decodes a PNG file with libspng or a JPEG file with
// libjpeg, a row at a time into 4 bytes a pixel, as nibdump asks them to, or each image
// of a GIF file with giflib, a row of indices at a time; then writes OUTBYTES bytes in
// blocks.
// Usage: decodebaseline png|jpeg|gif INPUT OUTPUT OUTBYTES
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gif_lib.h>
#include <jpeglib.h>
#include <spng.h>
#include <vector>

namespace {

// Asks for the image progressively, then pulls rows until libspng returns something other than 0.
// A complete picture ends in SPNG_EOI, so that status means success and any other means the data
// could not be decoded.
bool decodepng(std::FILE *input)
{
    spng_ctx *context = spng_ctx_new(0);
    spng_set_png_file(context, input);
    spng_ihdr header{};
    if (spng_get_ihdr(context, &header) != 0)
        return false;
    // With the progressive flag this call just prepares the decoder, so it needs no output buffer;
    // the rows come from spng_decode_row. SPNG_DECODE_TRNS turns a tRNS chunk into alpha values.
    if (spng_decode_image(context, nullptr, 0, SPNG_FMT_RGBA8,
                          SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE) != 0)
        return false;
    // The width is widened before the multiplication, so that the byte count is not computed in 32
    // bits.
    std::vector<unsigned char> row(std::size_t{header.width} * 4);
    int status = 0;
    while ((status = spng_decode_row(context, row.data(), row.size())) == 0) {
    }
    spng_ctx_free(context);
    return status == SPNG_EOI;
}

// Returns no failure of its own: the handler set by jpeg_std_error ends the process on a fatal
// error, so reaching the end means libjpeg met none.
bool decodejpeg(std::FILE *input)
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    // Set before jpeg_create_decompress, which may itself report an error through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, input);
    jpeg_read_header(&info, TRUE);
    // Has to stand between jpeg_read_header, which sets a default output colour space, and
    // jpeg_start_decompress, which fixes the output format and output_width.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    std::vector<unsigned char> row(std::size_t{info.output_width} * 4);
    // jpeg_read_scanlines advances output_scanline, which ends the loop.
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// Walks the records up to the terminator; the first call that fails clears decoded, which stops
// every loop and becomes the result.
bool decodegif(std::FILE *input)
{
    int error = 0;
    // The first argument comes back to the callback as file->UserData, which is how it finds the
    // stream.
    GifFileType *gif = DGifOpen(
        input,
        [](GifFileType *file, GifByteType *to, int count) {
            return static_cast<int>(std::fread(to, 1, static_cast<std::size_t>(count),
                                               static_cast<std::FILE *>(file->UserData)));
        },
        &error);
    if (!gif)
        return false;
    std::vector<GifPixelType> row;
    bool decoded = true;
    for (GifRecordType record = UNDEFINED_RECORD_TYPE;
         decoded && record != TERMINATE_RECORD_TYPE;) {
        decoded = DGifGetRecordType(gif, &record) == GIF_OK;
        if (decoded && record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType *block = nullptr;
            decoded = DGifGetExtension(gif, &code, &block) == GIF_OK;
            // giflib sets block to null after an extension's last sub-block.
            while (decoded && block)
                decoded = DGifGetExtensionNext(gif, &block) == GIF_OK;
        } else if (decoded && record == IMAGE_DESC_RECORD_TYPE) {
            decoded = DGifGetImageHeader(gif) == GIF_OK;
            // Sized anew for each image, since an image may be smaller than the screen;
            // Image.Width is valid once the image header is read.
            row.resize(static_cast<std::size_t>(gif->Image.Width));
            for (int y = 0; decoded && y < gif->Image.Height; ++y)
                decoded = DGifGetLine(gif, row.data(), gif->Image.Width) == GIF_OK;
        }
    }
    DGifCloseFile(gif, &error);
    return decoded;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: decodebaseline png|jpeg|gif INPUT OUTPUT OUTBYTES\n");
        return 2;
    }
    std::FILE *input = std::fopen(argv[2], "rb");
    std::FILE *output = std::fopen(argv[3], "wb");
    if (!input || !output)
        return 1;
    const bool decoded = std::strcmp(argv[1], "png") == 0   ? decodepng(input)
                         : std::strcmp(argv[1], "gif") == 0 ? decodegif(input)
                                                            : decodejpeg(input);
    unsigned long long left = std::strtoull(argv[4], nullptr, 10);
    static char block[1024 * 1024]; // as large as nibdump's text blocks
    std::memset(block, '0', sizeof block);
    // For OUTBYTES 2500000 this writes 1048576, 1048576 and 402848 bytes.
    for (; left > 0;) {
        const std::size_t length = sizeof block < left ? sizeof block : left;
        std::fwrite(block, 1, length, output);
        left -= length;
    }
    // fclose flushes what is still buffered, so a late write error also gives exit code 1.
    return decoded && std::fclose(output) == 0 ? 0 : 1;
}
