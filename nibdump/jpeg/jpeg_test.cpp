// nibdump tests: JPEG files read through libjpeg-turbo. The files in testdata/ were made
// by cjpeg from one 13 x 9 picture (baseline, progressive with 2 x 2 sampling, restart
// markers, grey; CMYK and YCCK by libjpeg's compressor), and beside each the pixels that
// djpeg decodes from it (.ppm, .pgm): the text must hold exactly those.
#include "nibdump/testdump.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

std::string jpegfile(const std::string &name)
{
    std::ifstream file(std::string(JPEG_FILES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The pixels of a binary PPM or PGM file, after its header of three numbers.
std::string netpbmpixels(const std::string &file)
{
    std::size_t at = 2;
    for (int number = 0; number < 3; ++number) {
        at = file.find_first_of("0123456789", at);
        at = file.find_first_not_of("0123456789", at);
    }
    return file.substr(at + 1);
}

// The bytes of a text's entries, the first array's only.
std::string entrybytes(const std::string &text, std::size_t array = 0)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i <= array; ++i)
        start = text.find('{', start) + 1;
    const std::string body = text.substr(start, text.find('}', start) - start);
    std::string bytes;
    const std::regex entry("0x([0-9a-f]{2}),");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), entry);
         it != std::sregex_iterator(); ++it)
        bytes += static_cast<char>(std::stoi((*it)[1], nullptr, 16));
    return bytes;
}

// Each way of reading: once or checked first, from a file or a pipe.
template <typename check> void eachway(const std::string &file, const optionlist &options, check c)
{
    for (const bool replaceable : {false, true})
        for (const bool sizeknown : {true, false}) {
            SCOPED_TRACE(std::string(replaceable ? "read once" : "checked first") +
                         (sizeknown ? ", from a file" : ", from a pipe"));
            c(dumped(file, options, replaceable, sizeknown));
        }
}

TEST(readjpeg, givesthepixelsthatdjpegdecodes)
{
    for (const char *name : {"photo", "progressive", "restarts"}) {
        SCOPED_TRACE(name);
        const std::string pixels = netpbmpixels(jpegfile(std::string(name) + ".ppm"));
        eachway(jpegfile(std::string(name) + ".jpg"), {{"colour", "rgb888"}},
                [&](const std::string &text) {
                    EXPECT_EQ(0u, text.find("#define WIDTH 13\n#define HEIGHT 9\n"));
                    EXPECT_EQ(pixels, entrybytes(text));
                });
    }
    // A grey file's pixels are grey colours.
    std::string greys;
    for (const char grey : netpbmpixels(jpegfile("grey.pgm")))
        greys += std::string(3, grey);
    eachway(jpegfile("grey.jpg"), {{"colour", "rgb888"}},
            [&](const std::string &text) { EXPECT_EQ(greys, entrybytes(text)); });
}

TEST(readjpeg, makesthepaletteofitscolours)
{
    // Each index's entry in the palette array is the colour that djpeg decodes.
    const std::string pixels = netpbmpixels(jpegfile("photo.ppm"));
    eachway(jpegfile("photo.jpg"), {{"bits", "8"}, {"no-invert", ""}, {"palette", "rgb888"}},
            [&](const std::string &text) {
                const std::string indices = entrybytes(text), palette = entrybytes(text, 1);
                ASSERT_EQ(pixels.size(), 3 * indices.size());
                for (std::size_t i = 0; i < indices.size(); ++i)
                    EXPECT_EQ(
                        pixels.substr(3 * i, 3),
                        palette.substr(std::size_t{3} * static_cast<unsigned char>(indices[i]), 3))
                        << "pixel " << i;
            });
}

TEST(readjpeg, refusesbrokenfilesinoneline)
{
    const std::string photo = jpegfile("photo.jpg");
    std::string precision = photo;
    precision[photo.find("\xff\xc0") + 4] = 9; // the frame's sample precision
    std::string huffman = photo;
    huffman[photo.find("\xff\xc4") + 5] = '\xff'; // a table's first count
    std::string segment = photo;
    segment.replace(photo.find("\xff\xda") + 20, 2, "\xff\xd0"); // a marker in the data
    const std::map<std::string, std::string> refusals = {
        {jpegfile("cmyk.jpg"), "Unsupported JPEG colour space: CMYK"},
        {jpegfile("ycck.jpg"), "Unsupported JPEG colour space: CMYK"},
        {precision, "Broken JPEG file: Unsupported JPEG data precision 9"},
        {huffman, "Broken JPEG file: Bogus Huffman table definition"},
        {segment, "Broken JPEG file: Corrupt JPEG data: premature end of data segment"},
    };
    for (const auto &fileandrefusal : refusals) {
        const std::string &refusal = fileandrefusal.second;
        SCOPED_TRACE(refusal);
        for (const optionlist &options :
             {optionlist{{"colour", "rgb565"}}, optionlist{{"grey", ""}, {"bits", "1"}}})
            eachway(fileandrefusal.first, options,
                    [&](const std::string &text) { EXPECT_EQ(refusal, text); });
    }
}

TEST(readjpeg, refusesafilecutatanybyte)
{
    const std::string photo = jpegfile("progressive.jpg");
    for (std::size_t length = 1; length < photo.size(); ++length) {
        SCOPED_TRACE(std::to_string(length) + " bytes");
        eachway(photo.substr(0, length), {{"colour", "rgb565"}},
                [&](const std::string &text) { EXPECT_EQ("Incomplete JPEG file", text); });
    }
}

} // namespace
