// nibdump tests: bitmaps built in memory, read and written as the program does.
#ifndef NIBDUMP_TESTCONVERT_H
#define NIBDUMP_TESTCONVERT_H

#include "console/blockwriter.h"
#include "nibdump/bmp/heldrows.h"
#include "nibdump/bmp/pixelbuffer.h"
#include "nibdump/bmp/reader.h"
#include "nibdump/input/bytesource.h"
#include "nibdump/input/refusals.h"
#include "nibdump/stage/pictures.h"
#include "nibdump/write/tiles.h"
#include "nibdump/write/writer.h"
#include "scratch.h"
#include "testbitmap.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>

// The whole text file written for a picture of the size given whose rows come from
// rows, a block of writeblock bytes at a time, its pixels in form: preamble, entries,
// closing, and a palette of colours if the form has one; or readerror if a read fails
// on the way.
inline std::string textfor(geometry size, rowsource &rows, std::size_t writeblock = textblocksize,
                           const pixelform &form = {}, const colourtable &colours = {})
{
    std::FILE *f = std::tmpfile();
    blockwriter textfile(f, writeblock);
    const bool read = writepicture(textfile, size, rows, {}, form, colours);
    EXPECT_TRUE(textfile.flush());
    std::string text = contents(f);
    std::fclose(f);
    return read ? text : readerror;
}

// The whole text file written for the rows of a pixel buffer.
inline std::string textfor(pixelbuffer pixels)
{
    const geometry size = statedsize(pixels.width, pixels.height);
    heldrows rows(std::move(pixels));
    return textfor(size, rows);
}

// What reading a bitmap from file gives, its size taken to be knownsize (-1: not
// known, as a pipe's), read and written in blocks of the given sizes: the text written
// for it, its pixels in form, or the line that refuses it. Closes file.
inline std::string convertstream(std::FILE *file, std::int64_t knownsize, std::size_t readblock,
                                 std::size_t writeblock = textblocksize, const pixelform &form = {})
{
    picture read;
    bytesource source(file, readblock);
    std::string refusal = readpicture(source, knownsize, read, pixelneeds(form));
    if (refusal.empty())
        refusal = tilerefusal(read.size, form);
    std::string text =
        refusal.empty() ? textfor(read.size, *read.rows, writeblock, form, read.colours) : refusal;
    std::fclose(file);
    return text;
}

// What reading bitmap from a scratch stream gives (see convertstream). Its size is
// known to the reader, which then streams uncompressed rows, or not, as from a pipe.
// A picture that doesn't fit the form's tiles is refused as the program refuses it.
inline std::string convertbitmap(const std::string &bitmap, bool sizeknown, std::size_t readblock,
                                 std::size_t writeblock, const pixelform &form = {})
{
    return convertstream(scratch(bitmap), sizeknown ? static_cast<std::int64_t>(bitmap.size()) : -1,
                         readblock, writeblock, form);
}

// convertbitmap with the programs' blocks. It must give the same with small blocks,
// whose ends fall inside the headers, rows, RLE codes and entries.
inline std::string convertbitmap(const std::string &bitmap, bool sizeknown,
                                 const pixelform &form = {})
{
    std::string text =
        convertbitmap(bitmap, sizeknown, bytesource::defaultblocksize, textblocksize, form);
    for (const std::size_t readblock : {1, 3, 16, 61})
        EXPECT_EQ(text,
                  convertbitmap(bitmap, sizeknown, readblock, blockwriter::minimumblock, form))
            << "read in blocks of " << readblock << " bytes";
    return text;
}

// convertbitmap from a file of known size, which must give the same as from a stream
// that can't tell its size: streamed rows and the pixel buffer alike.
inline std::string convertbitmap(const std::string &bitmap, const pixelform &form = {})
{
    std::string text = convertbitmap(bitmap, true, form);
    EXPECT_EQ(text, convertbitmap(bitmap, false, form)) << "size not known";
    return text;
}

// The pixels as RLE data, a code a pixel, each row closed by an end of line: RLE8 for
// 8 bits, else RLE4; its colour table colours (see bitmapform).
inline std::string encoded(int width, const std::vector<std::string> &toprowfirst, int bits,
                           const std::vector<std::uint32_t> &colours = {})
{
    std::string codes;
    for (std::size_t r = toprowfirst.size(); r-- > 0;) {
        for (const char digit : toprowfirst[r]) {
            const int index = std::stoi(std::string(1, digit), nullptr, 16);
            codes += '\x01';
            codes += static_cast<char>(bits == 8 ? index : index << 4);
        }
        codes += std::string("\0\0", 2);
    }
    return makeencoded(width, static_cast<int>(toprowfirst.size()), bits, codes + '\0' + '\x01',
                       colours);
}

// Every stored form of the rows that holds their indices: uncompressed of each depth
// from leastbits on, bottom row first and top row first, RLE4 and RLE8; each with the
// colour table colours (see bitmapform).
inline std::vector<std::pair<std::string, std::string>>
storedforms(int width, const std::vector<std::string> &rows, int leastbits,
            const std::vector<std::uint32_t> &colours = {})
{
    std::vector<std::pair<std::string, std::string>> forms;
    for (int bits : {1, 2, 4, 8}) {
        if (bits < leastbits)
            continue;
        for (const bool topdown : {false, true}) {
            bitmapform form = ::formof(bits, 40, topdown);
            form.colours = colours;
            forms.emplace_back(std::to_string(bits) + " bits" + (topdown ? ", top row first" : ""),
                               makebitmap(width, rows, form));
        }
    }
    forms.emplace_back("RLE4", encoded(width, rows, 4, colours));
    forms.emplace_back("RLE8", encoded(width, rows, 8, colours));
    return forms;
}

#endif
