// nibdump tests: JPEG files read through libjpeg-turbo. The files in testdata/ were made
// by cjpeg from one 13 x 9 picture (baseline, progressive with 2 x 2 sampling, restart
// markers, grey; CMYK and YCCK by libjpeg's compressor), and beside each the pixels that
// djpeg decodes from it (.ppm, .pgm): the text must hold exactly those. rows.jpg is a
// 4 x 2 photo of a red row over a blue one.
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

namespace {

// The photo with an APP1 segment of EXIF data after its start marker: a TIFF header in
// the byte order asked for and one IFD of one entry, the orientation (0x0112, a SHORT).
std::string withorientation(const std::string &jpeg, unsigned int orientation, bool bigendian)
{
    const auto two = [&](unsigned int value) {
        const char high = static_cast<char>(value >> 8), low = static_cast<char>(value & 0xFF);
        return bigendian ? std::string{high, low} : std::string{low, high};
    };
    const auto four = [&](unsigned int value) {
        return bigendian ? two(value >> 16) + two(value & 0xFFFF)
                         : two(value & 0xFFFF) + two(value >> 16);
    };
    const std::string tiff = std::string(bigendian ? "MM" : "II") + two(42) + four(8) + two(1) +
                             two(0x0112) + two(3) + four(1) + two(orientation) + two(0) + four(0);
    const std::string segment = std::string("Exif\0\0", 6) + tiff;
    const std::size_t length = segment.size() + 2;
    return jpeg.substr(0, 2) + "\xff\xe1" + static_cast<char>(length >> 8) +
           static_cast<char>(length & 0xFF) + segment + jpeg.substr(2);
}

} // namespace

TEST(readjpeg, standsasitsexiforientationsays)
{
    // The red row's pixels are 0x89b1 in RGB565, the blue row's 0x68cd.
    const std::string photo = jpegfile("rows.jpg");
    const std::string wide = "#define WIDTH 4\n#define HEIGHT 2\nunsigned short bitmap[] = {\n";
    const std::string tall = "#define WIDTH 2\n#define HEIGHT 4\nunsigned short bitmap[] = {\n";
    const std::string redoverblue =
        wide + "0x89b1,0x89b1,0x89b1,0x89b1,0x68cd,0x68cd,0x68cd,0x68cd,\n};\n";
    const std::string blueoverred =
        wide + "0x68cd,0x68cd,0x68cd,0x68cd,0x89b1,0x89b1,0x89b1,0x89b1,\n};\n";
    const std::string redleft =
        tall + "0x89b1,0x68cd,0x89b1,0x68cd,0x89b1,0x68cd,0x89b1,0x68cd,\n};\n";
    const std::string blueleft =
        tall + "0x68cd,0x89b1,0x68cd,0x89b1,0x68cd,0x89b1,0x68cd,0x89b1,\n};\n";
    // Orientations 1 to 8, and one past them, stored as is.
    const std::string expected[] = {redoverblue, redoverblue, blueoverred, blueoverred, redleft,
                                    blueleft,    blueleft,    redleft,     redoverblue};
    for (unsigned int orientation = 1; orientation <= 9; ++orientation) {
        for (const bool bigendian : {true, false}) {
            SCOPED_TRACE(std::to_string(orientation) + (bigendian ? ", big-endian" : ""));
            eachway(withorientation(photo, orientation, bigendian), {{"colour", "rgb565"}},
                    [&](const std::string &text) { EXPECT_EQ(expected[orientation - 1], text); });
        }
    }
    // Turned to stand (90 degrees), then as asked: 90 more, or cut into frames.
    const std::string turned = withorientation(photo, 6, false);
    eachway(turned, {{"colour", "rgb565"}, {"rotate", "90"}},
            [&](const std::string &text) { EXPECT_EQ(blueoverred, text); });
    eachway(turned, {{"colour", "rgb565"}, {"frames", "2x2"}}, [&](const std::string &text) {
        EXPECT_EQ("#define WIDTH 2\n#define HEIGHT 2\n#define FRAMES 2\n"
                  "unsigned short bitmap[FRAMES][4] = {\n{\n0x68cd,0x89b1,0x68cd,0x89b1,},\n"
                  "{\n0x68cd,0x89b1,0x68cd,0x89b1,},\n};\n",
                  text);
    });
}
