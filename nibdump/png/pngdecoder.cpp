// nibdump: a PNG file decoded by libspng, its bytes given as the decoder asks for them.
#include "pngdecoder.h"
#include "nibdump/input/refusals.h"

#include <spng.h>

namespace {

int readbytes(spng_ctx *, void *user, void *to, std::size_t count)
{
    return static_cast<filebytes *>(user)->read(static_cast<unsigned char *>(to), count)
               ? 0
               : SPNG_IO_EOF;
}

// The most a chunk other than the pixels' may take, and all of them together: room
// for colour profiles and text, not for a claim that would take all memory.
const std::size_t largestchunk = std::size_t{16} << 20;
const std::size_t allchunks = std::size_t{64} << 20;

} // namespace

pngdecoder::pngdecoder(filebytes &bytes, bool checked)
    : context(spng_ctx_new(checked ? SPNG_CTX_IGNORE_ADLER32 : 0)), bytes(bytes)
{
    if (!context)
        return;
    spng_set_png_stream(context, readbytes, &bytes);
    spng_set_image_limits(context, widestpng, 0x7fffffff);
    spng_set_chunk_limits(context, largestchunk, allchunks);
    // Every chunk's checksum counts: a damaged chunk of any kind refuses the file.
    if (checked)
        spng_set_crc_action(context, SPNG_CRC_USE, SPNG_CRC_USE);
    else
        spng_set_crc_action(context, SPNG_CRC_ERROR, SPNG_CRC_ERROR);
}

pngdecoder::~pngdecoder()
{
    spng_ctx_free(context);
}

std::string pngdecoder::refusal(int code) const
{
    if (!bytes.fault().empty())
        return "Broken PNG file: " + bytes.fault();
    if (code == SPNG_IO_EOF || code == SPNG_IO_ERROR || code == SPNG_EIO || code == SPNG_EOF)
        return bytes.failed() ? readerror : "Incomplete PNG file";
    if (code == SPNG_EMEM || code == SPNG_EUSER_WIDTH || code == SPNG_EUSER_HEIGHT ||
        code == SPNG_EOVERFLOW)
        return "Unsupported bitmap size";
    return std::string("Broken PNG file: ") + spng_strerror(code);
}

std::string pngdecoder::readheader(pngheader &header)
{
    if (!context)
        return "Unsupported bitmap size";
    spng_ihdr ihdr{};
    const int code = spng_get_ihdr(context, &ihdr);
    if (code != 0)
        return refusal(code);
    header.width = ihdr.width;
    header.height = ihdr.height;
    header.depth = ihdr.bit_depth;
    header.colourtype = ihdr.color_type;
    header.interlaced = ihdr.interlace_method != 0;
    height = ihdr.height;
    return "";
}

std::string pngdecoder::readpalette(colourtable &colours)
{
    spng_plte plte{};
    const int code = spng_get_plte(context, &plte);
    if (code != 0 && code != SPNG_ECHUNKAVAIL)
        return refusal(code);
    colours.clear();
    for (std::uint32_t i = 0; code == 0 && i < plte.n_entries; ++i)
        colours.push_back({plte.entries[i].red, plte.entries[i].green, plte.entries[i].blue});
    return "";
}

bool pngdecoder::transparency(const pngheader &header, std::vector<unsigned char> &alphas)
{
    alphas.clear();
    spng_trns trns{};
    if (spng_get_trns(context, &trns) != 0)
        return false;
    if (header.colourtype == 0 && header.depth <= 8) { // a grey level that is transparent
        alphas.assign(std::size_t{1} << header.depth, 255);
        if (trns.gray < alphas.size())
            alphas[trns.gray] = 0;
        return true;
    }
    if (header.colourtype != 3)
        return true; // a grey level or colour that is transparent
    bool transparent = false;
    for (std::uint32_t i = 0; i < trns.n_type3_entries && i < 256; ++i) {
        alphas.push_back(trns.type3_alpha[i]);
        transparent = transparent || trns.type3_alpha[i] < opaquealpha;
    }
    return transparent;
}

std::string pngdecoder::start(bool colourrows)
{
    colours = colourrows;
    const int format = colourrows ? SPNG_FMT_RGBA8 : SPNG_FMT_PNG;
    const int flags =
        colourrows ? SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE : SPNG_DECODE_PROGRESSIVE;
    const int code = spng_decode_image(context, nullptr, 0, format, flags);
    return code == 0 ? "" : refusal(code);
}

std::size_t pngdecoder::rowbytes() const
{
    std::size_t size = 0;
    if (spng_decoded_image_size(context, colours ? SPNG_FMT_RGBA8 : SPNG_FMT_PNG, &size) != 0 ||
        height == 0)
        return 0;
    return size / height;
}

std::string pngdecoder::nextrow(unsigned char *row, std::size_t length, bool &last)
{
    const int code = spng_decode_row(context, row, length);
    last = code == SPNG_EOI;
    return code == 0 || last ? "" : refusal(code);
}

std::string pngdecoder::decodeall(unsigned char *image, std::size_t length)
{
    spng_row_info info{};
    for (;;) {
        int code = spng_get_row_info(context, &info);
        if (code == 0)
            code = spng_decode_row(context, image + std::size_t{info.row_num} * length, length);
        if (code == SPNG_EOI)
            return "";
        if (code != 0)
            return refusal(code);
    }
}

std::string pngdecoder::finish()
{
    const int code = spng_decode_chunks(context);
    // The decoder takes a file cut inside the last chunk's checksum: it is cut all the same.
    return code != 0 ? refusal(code) : bytes.ended() ? refusal(SPNG_IO_EOF) : "";
}
