// nibdump: a JPEG file decoded by libjpeg, its errors and warnings made refusals.
#include "jpegdecoder.h"
#include "exiforientation.h"
#include "nibdump/input/refusals.h"

#include <cstring>

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

// The library's error handler jumps back to where its call was made (guarded): no
// C++ object lives in the frames that the jump leaves.
struct jpegstate {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_source_mgr input{};
    std::jmp_buf back{};
    std::string refusal; // what ended the decoding
    filebytes *bytes = nullptr;
    bool cutshort = false; // the file ended before its end marker
    unsigned char buffer[65536]{};
};

namespace {

// The largest picture of progressive or multi-scan data that is decoded: the library
// holds all of its coefficients, 2 bytes each.
const std::uint64_t mostcoefficientbytes = std::uint64_t{1} << 30;

jpegstate &stateof(j_common_ptr info)
{
    return *static_cast<jpegstate *>(info->client_data);
}

// The refusal of the file whose decoding hit the library's message.
std::string messagerefusal(j_common_ptr info)
{
    jpegstate &state = stateof(info);
    if (state.cutshort)
        return state.bytes->failed() ? readerror : "Incomplete JPEG file";
    char words[JMSG_LENGTH_MAX] = {};
    (*info->err->format_message)(info, words);
    return std::string("Broken JPEG file: ") + words;
}

void onerror(j_common_ptr info)
{
    stateof(info).refusal = messagerefusal(info);
    std::longjmp(stateof(info).back, 1);
}

// A warning (level -1) says that the data are damaged: the file is refused as broken.
// Trace messages (levels from 1 on) are not the file's concern.
void onmessage(j_common_ptr info, int level)
{
    if (level < 0)
        onerror(info);
}

void startinput(j_decompress_ptr) {}
void endinput(j_decompress_ptr) {}

// Gives the library the next bytes of the file; at its end, an end marker, so that
// the library stops, and the file is noted as cut short.
boolean fillinput(j_decompress_ptr info)
{
    jpegstate &state = stateof(reinterpret_cast<j_common_ptr>(info));
    std::size_t got = state.cutshort ? 0 : state.bytes->readsome(state.buffer, sizeof state.buffer);
    if (got == 0) {
        state.cutshort = true;
        state.buffer[0] = 0xFF;
        state.buffer[1] = JPEG_EOI;
        got = 2;
    }
    state.input.next_input_byte = state.buffer;
    state.input.bytes_in_buffer = got;
    return TRUE;
}

void skipinput(j_decompress_ptr info, long count)
{
    jpeg_source_mgr &input = *info->src;
    while (count > 0 && static_cast<std::size_t>(count) > input.bytes_in_buffer) {
        count -= static_cast<long>(input.bytes_in_buffer);
        fillinput(info);
    }
    if (count > 0) {
        input.next_input_byte += count;
        input.bytes_in_buffer -= static_cast<std::size_t>(count);
    }
}

// The name of a colour space that the text can't take, or null: a YCCK file holds
// CMYK colours (as programs that print save them), and is named as such.
const char *colourspacename(J_COLOR_SPACE space)
{
    return space == JCS_CMYK || space == JCS_YCCK ? "CMYK" : nullptr;
}

// Reads the header and starts decoding into colours; false where the library gave
// up, with its refusal in state.
bool startdecoding(jpegstate &state, std::string &refusal)
{
    if (setjmp(state.back) != 0)
        return false;
    jpeg_read_header(&state.info, TRUE);
    if (const char *name = colourspacename(state.info.jpeg_color_space)) {
        refusal = std::string("Unsupported JPEG colour space: ") + name;
        return true;
    }
    const std::uint64_t blocks = (std::uint64_t{state.info.image_width} + 15) / 16 *
                                 ((std::uint64_t{state.info.image_height} + 15) / 16);
    if (jpeg_has_multiple_scans(&state.info) &&
        blocks * 256 * 2 * std::uint64_t(state.info.num_components) > mostcoefficientbytes) {
        refusal = "Unsupported bitmap size";
        return true;
    }
    state.info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&state.info);
    return true;
}

bool readrow(jpegstate &state, unsigned char *row, bool last)
{
    if (setjmp(state.back) != 0)
        return false;
    JSAMPROW rows[1] = {row};
    jpeg_read_scanlines(&state.info, rows, 1);
    if (last)
        jpeg_finish_decompress(&state.info);
    return true;
}

} // namespace

jpegdecoder::jpegdecoder(filebytes &bytes) : state(std::make_unique<jpegstate>())
{
    state->bytes = &bytes;
    state->info.err = jpeg_std_error(&state->errors);
    state->errors.error_exit = onerror;
    state->errors.emit_message = onmessage;
    state->info.client_data = state.get();
    jpeg_create_decompress(&state->info);
    jpeg_save_markers(&state->info, JPEG_APP0 + 1, 0xFFFF); // where EXIF data are
    state->input.init_source = startinput;
    state->input.fill_input_buffer = fillinput;
    state->input.skip_input_data = skipinput;
    state->input.resync_to_restart = jpeg_resync_to_restart;
    state->input.term_source = endinput;
    state->info.src = &state->input;
}

jpegdecoder::~jpegdecoder()
{
    jpeg_destroy_decompress(&state->info);
}

std::string jpegdecoder::start(std::uint32_t &width, std::uint32_t &height)
{
    std::string refusal;
    if (!startdecoding(*state, refusal))
        return state->refusal;
    width = state->info.output_width;
    height = state->info.output_height;
    return refusal;
}

std::string jpegdecoder::nextrow(unsigned char *row, bool last)
{
    if (!readrow(*state, row, last))
        return state->refusal;
    if (last && state->cutshort) // the end marker was the one put in its place
        return state->bytes->failed() ? readerror : "Incomplete JPEG file";
    return "";
}

unsigned int jpegdecoder::orientation() const
{
    static const unsigned char exif[] = {'E', 'x', 'i', 'f', 0, 0};
    for (jpeg_saved_marker_ptr marker = state->info.marker_list; marker; marker = marker->next)
        if (marker->marker == JPEG_APP0 + 1 && marker->data_length >= sizeof exif &&
            std::memcmp(marker->data, exif, sizeof exif) == 0)
            return exiforientation(marker->data, marker->data_length);
    return 1;
}
