// nibdump: the codes of RLE8 and RLE4 data, decoded from any source of bytes onto any
// target of pixels: the pixel buffer or a row of it (canvas.h), or a pass that only
// notes where each row starts.
#ifndef NIBDUMP_BMP_RLEDECODE_H
#define NIBDUMP_BMP_RLEDECODE_H

#include "pixelbuffer.h"
#include "rleruns.h"

#include <algorithm>
#include <cstdint>

// A target of decoded pixels has: run(pattern, count), count pixels that alternate
// between the high and the low nibble of pattern (in 8-bit rows, count pixels of index
// pattern); literal(bytes, count, nibbles), the count pixels of a literal run, a byte
// each or two to a byte; endline(); move(right, up); inside(ahead), whether the pixel ahead pixels
// after the next lands in the picture; column() and rowfromtop() of the next pixel;
// eightbit(), whether rows hold 8-bit pixels; done(), whether decoding should end;
// placespixels, false where it only follows where the pixels go; and
// takeruns<fourbit>(bytes, room, fitbits, checked), which takes the runs and literal
// runs that start in the first room bytes at bytes (rleruns.h) as decoding them one
// by one would, up to the first it leaves to the decoding, and gives the bytes taken.
// A source has get(), the next byte, or -1 at its end; look(bytes), the bytes at hand
// from the next on, pointed at and counted; skip(count), which drops the next count
// bytes, false if it ends first.

namespace rlecodes {

// The codes that follow a count of 0.
const int endofline = 0;
const int endofbitmap = 1;
const int delta = 2; // then two bytes: right and up

// count 8-bit pixels of one index: checked, then placed.
template <typename target>
void putindex(target &picture, int index, int count, unsigned int fitbits, strayindex &stray)
{
    if (index >> fitbits != 0 && picture.inside())
        stray.note(static_cast<unsigned int>(index), picture.column(), picture.rowfromtop());
    if (picture.eightbit())
        picture.run(static_cast<unsigned int>(index), count);
    else
        picture.run(static_cast<unsigned int>(index & 0x0F) * 0x11u, count);
}

// Notes in stray the first of count pixels from the next on, alternately the high and
// the low nibble of pattern, that needs more than fitbits bits.
template <typename target>
void checknibbles(const target &picture, unsigned int pattern, std::int64_t count,
                  unsigned int fitbits, strayindex &stray)
{
    for (std::int64_t ahead = 0; ahead < 2 && ahead < count; ++ahead) {
        const unsigned int index = ahead == 0 ? pattern >> 4 : pattern & 0x0Fu;
        if (index >> fitbits != 0 && picture.inside(ahead)) {
            stray.note(index, picture.column() + ahead, picture.rowfromtop());
            return;
        }
    }
}

// Notes in stray the first of count pixels of a literal run, from the next on, whose
// index needs more than fitbits bits: a byte each, or two to a byte if nibbles.
template <typename target>
void checkliteral(const target &picture, const unsigned char *bytes, int count, bool nibbles,
                  unsigned int fitbits, strayindex &stray)
{
    // First the bits that all the indices set together, most of the time all there is.
    unsigned int seen = 0;
    for (int i = 0; i < (nibbles ? count / 2 : count); ++i)
        seen |= bytes[i];
    if (nibbles)
        seen = ((seen >> 4 | seen) & 0x0Fu) | (count % 2 == 1 ? bytes[count / 2] >> 4 : 0U);
    if (seen >> fitbits == 0)
        return;
    for (int i = 0; i < count; ++i) {
        const unsigned int index = !nibbles     ? bytes[i]
                                   : i % 2 == 0 ? bytes[i / 2] >> 4
                                                : bytes[i / 2] & 0x0Fu;
        if (index >> fitbits != 0 && picture.inside(i)) {
            stray.note(index, picture.column() + i, picture.rowfromtop());
            return;
        }
    }
}

// The next count bytes of in, and the padding byte after them if count is odd:
// pointed at where they stand in in's block, or else copied into room. False if in
// ends first. Skipped, where they are not wanted.
template <typename source>
bool takeliteral(source &in, int count, const unsigned char *&bytes, unsigned char *room,
                 bool wanted)
{
    const auto whole = static_cast<std::size_t>(count) + static_cast<std::size_t>(count % 2);
    if (!wanted)
        return in.skip(whole);
    const unsigned char *athand = nullptr;
    if (in.look(athand) >= whole) {
        bytes = athand;
        return in.skip(whole);
    }
    for (std::size_t i = 0; i < whole; ++i) {
        const int byte = in.get();
        if (byte < 0)
            return false;
        room[i] = static_cast<unsigned char>(byte);
    }
    bytes = room;
    return true;
}

} // namespace rlecodes

// Decodes RLE4 codes (RLE8 codes unless fourbit) from source onto picture until the
// end of the bitmap, or until picture is done; notes in stray the first index that
// needs more than fitbits bits. Incomplete if source ends first.
template <bool fourbit, typename source, typename target>
capture decodecodes(source &in, target &picture, unsigned int fitbits, strayindex &stray)
{
    using namespace rlecodes;
    const bool checked = fitbits < (fourbit ? 4U : 8U); // else every index fits
    while (!picture.done()) {
        const unsigned char *athand = nullptr;
        const std::size_t athandcount = in.look(athand);
        if (athandcount > rleruns::longestcode)
            in.skip(picture.template takeruns<fourbit>(athand, athandcount - rleruns::longestcode,
                                                       fitbits, checked));
        const int count = in.get();
        const int value = in.get();
        if (value < 0)
            return capture::incomplete;
        if (count > 0) { // count pixels of one index, or alternately of two nibbles'
            if (fourbit) {
                if (checked)
                    checknibbles(picture, static_cast<unsigned int>(value), count, fitbits, stray);
                picture.run(static_cast<unsigned int>(value), count);
            } else {
                putindex(picture, value, count, fitbits, stray);
            }
        } else if (value == endofline) {
            picture.endline();
        } else if (value == endofbitmap) {
            return capture::complete;
        } else if (value == delta) {
            const int right = in.get();
            const int up = in.get();
            if (up < 0)
                return capture::incomplete;
            picture.move(right, up);
        } else { // value pixels, a byte or a nibble each, padded to an even number of bytes
            const int bytes = fourbit ? (value + 1) / 2 : value;
            unsigned char room[256];
            const unsigned char *literal = nullptr;
            if (!takeliteral(in, bytes, literal, room, checked || target::placespixels))
                return capture::incomplete;
            if (checked)
                checkliteral(picture, literal, value, fourbit, fitbits, stray);
            picture.literal(literal, value, fourbit);
        }
    }
    return capture::complete;
}

#endif
