// nibdump tests: the built program run as a user runs it, answers on its standard input.
#include "programrun.h"
#include "testbitmap.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace {

namespace fs = std::filesystem;

using programrun::textmode;

// What the program prints, with the console's line ends.
const std::string program = NIBDUMP_PROGRAM;
const std::string banner = textmode("This file convert a 4-bit BMP into 2-bit DC.b file \n");
const std::string prompts =
    textmode("Pls enter binary file name to read: \nPls enter text file name to write: \n");
const std::string completed = textmode("Convertion Completed\n");
const std::string badsize = textmode("Unsupported bitmap size\n");
const std::string incomplete = textmode("Incomplete pixel data\n");

// The picture of the worked example, 5 x 4, and the text written for it, whose line
// ends are the platform's text mode's.
const std::vector<std::string> picturerows = {"01234", "56789", "abcde", "f0123"};
const std::string picture = makebitmap(5, picturerows);
const std::string picturetext = textmode("#define WIDTH 5\n"
                                         "#define HEIGHT 4\n"
                                         "char bitmap[] = {\n"
                                         "0xfe,0xdc,0xba,0x98,0x76,0x54,0x32,0x10,\n"
                                         "0xfe,0xdc,};\n");

using programrun::readfile;
using programrun::result;
using programrun::writefile;

// A fresh working folder for the running test, holding picture.bmp.
fs::path freshfolder()
{
    fs::path folder = programrun::freshfolder(SCRATCH_FOLDER);
    writefile(folder / "picture.bmp", picture);
    return folder;
}

result run(const fs::path &folder, const std::string &answers, const std::string &limits = "",
           const std::string &piped = "")
{
    return programrun::run(program, folder, answers, limits, piped);
}

TEST(nibdump, convertsthebundledexample)
{
    const fs::path folder = freshfolder();
    fs::copy_file(fs::path(EXAMPLES_FOLDER) / "heart.bmp", folder / "heart.bmp");
    const result got = run(folder, "heart.bmp heart.txt");
    EXPECT_EQ(banner + prompts + completed, got.output);
    EXPECT_EQ(textmode("#define WIDTH 11\n"
                       "#define HEIGHT 9\n"
                       "char bitmap[] = {\n"
                       "0xff,0x33,0xff,0xf3,0x3f,0xff,0x36,0x33,\n"
                       "0xf3,0x33,0x3f,0x33,0x63,0x33,0x33,0x33,\n"
                       "0x33,0x33,0x33,0x33,0x33,0x33,0xf3,0x33,\n"
                       "0x33,0x33,0x33,0xff,0xf3,0x33,0x33,0x33,\n"
                       "0xff,0xff,0xf3,0x33,0x33,0xff,0xff,0xff,\n"
                       "0xf3,0x33,0xff,0xff,0xff,0xff,0xf3,0xff,\n"
                       "0xff,0xff,};\n"),
              readfile(folder / "heart.txt"));
}

// picture with the field at position set to value.
std::string withfield(std::size_t position, std::uint32_t value, std::size_t size = 4)
{
    std::string bitmap = picture;
    setfield(bitmap, position, value, size);
    return bitmap;
}

// A 60-byte file whose header claims 30000 x 30000 pixels, 450 million bytes of them
// from position 54 on.
std::string hugeclaim()
{
    std::string bitmap = picture.substr(0, 60);
    setfield(bitmap, 2, 54 + 450000000);
    setfield(bitmap, 10, 54);
    setfield(bitmap, 18, 30000);
    setfield(bitmap, 22, 30000);
    return bitmap;
}

// A 60-byte file whose header claims the largest file size, 2 GiB less one byte, and
// 65535 x 65535 pixels: 2147450880 bytes of them, which that size would hold.
std::string twogibclaim()
{
    std::string bitmap = picture.substr(0, 60);
    setfield(bitmap, 2, 0x7FFFFFFF);
    setfield(bitmap, 10, 54);
    setfield(bitmap, 18, 65535);
    setfield(bitmap, 22, 65535);
    return bitmap;
}

// The picture as an 8-bit bitmap whose pixel 3 of its second row holds index 200.
std::string eightbitstray()
{
    std::string bitmap = makebitmap(5, picturerows, formof(8));
    bitmap[bitmap.size() - 16 + 3] = static_cast<char>(200); // rows of 8 bytes, top row last
    return bitmap;
}

struct refusalcase {
    const char *name;
    std::string bitmap;
    std::string lastline;
};

const refusalcase refusalcases[] = {
    {"empty file", "", textmode("Incomplete header\n")},
    {"53 bytes", picture.substr(0, 53), textmode("Incomplete header\n")},
    {"signature not BM", withfield(0, 0x0000, 2),
     textmode("Not a picture nibdump reads (BMP, PNG, JPEG or GIF)\n")},
    {"one byte, not B", "X", textmode("Incomplete header\n")},
    {"64 bits per pixel", withfield(28, 64, 2),
     textmode("Unsupported bitmap format: 64 bits per pixel\n")},
    {"bit fields", withfield(30, 3), textmode("Unsupported bitmap format: compression 3\n")},
    {"information header of 8 bytes", withfield(14, 8),
     textmode("Unsupported bitmap format: information header of 8 bytes\n")},
    {"negative width", withfield(18, static_cast<std::uint32_t>(-5)), badsize},
    {"index 200 in an 8-bit bitmap", eightbitstray(),
     textmode("More than 16 colours: index 200 at 3,1\n")},
    {"cut in the top row", picture.substr(0, picture.size() - 2), incomplete},
    {"cut in the colour table", picture.substr(0, 100), incomplete},
    {"offset 0", withfield(10, 0), incomplete},
    {"offset past the file size", withfield(10, static_cast<std::uint32_t>(picture.size())),
     incomplete},
    {"30000 x 30000 on 60 bytes", hugeclaim(), incomplete},
    {"2 GiB of pixels on 60 bytes", twogibclaim(), incomplete},
};

TEST(nibdump, refusesabitmapandleavesthetextfileempty)
{
    for (const refusalcase &c : refusalcases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = freshfolder();
        writefile(folder / "odd.bmp", c.bitmap);
        writefile(folder / "odd.txt", "emptied");
        const result got = run(folder, "odd.bmp odd.txt");
        EXPECT_EQ(banner + prompts + c.lastline, got.output);
        EXPECT_EQ(0, got.status);
        EXPECT_EQ("", readfile(folder / "odd.txt"));
        EXPECT_EQ(c.bitmap, readfile(folder / "odd.bmp"));
    }
}

// The 54-byte header of picture, standing alone, pixel array at 54 and empty.
std::string headeronly()
{
    std::string bitmap = picture.substr(0, 54);
    setfield(bitmap, 2, 54);
    setfield(bitmap, 10, 54);
    setfield(bitmap, 18, 0);
    return bitmap;
}

// picture without its colour table: the pixel array starts at 54.
std::string notable()
{
    std::string bitmap = picture;
    bitmap.erase(54, 64);
    setfield(bitmap, 2, static_cast<std::uint32_t>(bitmap.size()));
    setfield(bitmap, 10, 54);
    return bitmap;
}

// A bitmap whose header and pixels hold the bytes 0A, 0D, 1A, 20, 00 and FF.
std::string awkwardbytes()
{
    std::string bitmap = makebitmap(10, {"0a0d1a2000"});
    setfield(bitmap, 26, 0xFF1A, 2); // planes: not looked at
    setfield(bitmap, 38, 0x200D0A00);
    return bitmap + std::string("\x0a\x0d\x1a\x20\x00\xff", 6); // beyond the file size
}

struct conversioncase {
    const char *name;
    std::string bitmap;
    std::string text;
};

// The picture in another form.
std::string pictureas(int bits, bool topdown)
{
    return makebitmap(5, picturerows, formof(bits, 40, topdown));
}

// The picture as RLE4: runs, absolute runs, and a delta over its top left pixel.
std::string picturerle4()
{
    const std::string encoded("\x02\xf0\x02\x12\x01\x30\x00\x00" // f0123: runs
                              "\x00\x05\xab\xcd\xe0\x00\x00\x00" // abcde: absolute
                              "\x00\x05\x56\x78\x90\x00\x00\x00" // 56789
                              "\x00\x02\x01\x00\x02\x12\x02\x34" // delta, then 1234
                              "\x00\x01",
                              34);
    return makeencoded(5, 4, 4, encoded);
}

const conversioncase conversioncases[] = {
    {"8 bits a pixel", pictureas(8, false), picturetext},
    {"top row first", pictureas(4, true), picturetext},
    {"8 bits a pixel, top row first", pictureas(8, true), picturetext},
    {"RLE4", picturerle4(), picturetext},
    {"a header alone, width 0", headeronly(),
     textmode("#define WIDTH 0\n#define HEIGHT 4\nchar bitmap[] = {\n};\n")},
    {"pixel array at 54", notable(), picturetext},
    {"bytes that text mode would change", awkwardbytes(),
     textmode(
         "#define WIDTH 10\n#define HEIGHT 1\nchar bitmap[] = {\n0xf5,0xf2,0xe5,0xdf,0xff,};\n")},
    {"width 3, height 3", makebitmap(3, {"012", "345", "678"}),
     textmode(
         "#define WIDTH 3\n#define HEIGHT 3\nchar bitmap[] = {\n0xfe,0xdc,0xba,0x98,0x7f,};\n")},
};

TEST(nibdump, converts)
{
    for (const conversioncase &c : conversioncases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = freshfolder();
        writefile(folder / "in.bmp", c.bitmap);
        const result got = run(folder, "in.bmp out.txt");
        EXPECT_EQ(banner + prompts + completed, got.output);
        EXPECT_EQ(0, got.status);
        EXPECT_EQ(c.text, readfile(folder / "out.txt"));
    }
}

// Limits the program's address space to 64 MiB, far below 450 million bytes. Wine
// can't start under such a limit.
const std::string smallmemory = "ulimit -v 65536 &&";

TEST(nibdump, refusesahugeclaimwithlittlememory)
{
    if (!programrun::memorylimits)
        GTEST_SKIP() << "no limit on memory under AddressSanitizer or Wine";
    for (const std::string &claim : {hugeclaim(), twogibclaim()}) {
        const fs::path folder = freshfolder();
        writefile(folder / "huge.bmp", claim);
        EXPECT_EQ(banner + prompts + incomplete,
                  run(folder, "huge.bmp huge.txt", smallmemory).output);

        // From a pipe, whose size the program can't tell before reading it: its file 3.
        EXPECT_EQ(banner + prompts + incomplete,
                  run(folder, "/dev/fd/3 huge.txt", smallmemory, "huge.bmp").output);
        EXPECT_EQ("", readfile(folder / "huge.txt"));
    }
    const fs::path folder = freshfolder();

    // The program works within the limit.
    EXPECT_EQ(banner + prompts + completed,
              run(folder, "picture.bmp picture.txt", smallmemory).output);
}

TEST(nibdump, refusesapicturethatdoesnotfitinmemory)
{
    if (!programrun::memorylimits)
        GTEST_SKIP() << "no limit on memory under AddressSanitizer or Wine";
    const fs::path folder = freshfolder();
    // 200 MB of pixels that are all there, in a file with holes that takes no disk,
    // from a pipe: its rows are held whole, as they come.
    std::string bitmap = picture.substr(0, 118);
    setfield(bitmap, 2, 118 + 200000000);
    setfield(bitmap, 18, 20000);
    setfield(bitmap, 22, 20000);
    writefile(folder / "large.bmp", bitmap);
    fs::resize_file(folder / "large.bmp", 118 + 200000000);
    EXPECT_EQ(banner + prompts + badsize,
              run(folder, "/dev/fd/3 large.txt", smallmemory, "large.bmp").output);
    EXPECT_EQ("", readfile(folder / "large.txt"));

    // RLE4 codes that leave 16384 x 16384 pixels index 0, from a pipe: decoded into
    // 128 MiB.
    writefile(folder / "encoded.bmp", makeencoded(16384, 16384, 4, std::string("\0\1", 2)));
    EXPECT_EQ(banner + prompts + badsize,
              run(folder, "/dev/fd/3 encoded.txt", smallmemory, "encoded.bmp").output);
    EXPECT_EQ("", readfile(folder / "encoded.txt"));
}

TEST(nibdump, streamsapicturelargerthanitsmemory)
{
    if (!programrun::memorylimits || !fs::exists("/dev/null"))
        GTEST_SKIP() << "no limit on memory under AddressSanitizer or Wine";
    // 8192 x 10000 pixels, 40 MB of them in a file with holes, where 24 MiB of address
    // space leave no room for them: the rows are read as the text is written.
    const fs::path folder = freshfolder();
    std::string bitmap = picture.substr(0, 118);
    setfield(bitmap, 18, 8192);
    setfield(bitmap, 22, 10000);
    writefile(folder / "large.bmp", bitmap);
    fs::resize_file(folder / "large.bmp", 118 + 40960000);
    EXPECT_EQ(banner + prompts + completed,
              run(folder, "large.bmp /dev/null", "ulimit -v 24576 &&").output);
    // RLE4 codes of 8192 x 8192 pixels, 32 MiB of them held: from a file, each row is
    // decoded from where its codes start as the text is written.
    std::string codes;
    for (int row = 0; row < 8192; ++row)
        codes += std::string("\xff\x12\xff\x34\x02\x56\0\0", 8);
    writefile(folder / "encoded.bmp", makeencoded(8192, 8192, 4, codes + std::string("\0\1", 2)));
    EXPECT_EQ(banner + prompts + completed,
              run(folder, "encoded.bmp /dev/null", "ulimit -v 24576 &&").output);
}

// FNV-1a of text with each CR LF pair read as LF: the text whatever the platform.
std::uint64_t fingerprint(const std::string &text)
{
    std::uint64_t hash = 0xcbf29ce484222325U;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        hash = (hash ^ static_cast<unsigned char>(text[i])) * 0x100000001b3U;
    }
    return hash;
}

TEST(nibdump, getsthroughthebitmapcorpus)
{
    const fs::path corpus = BMPSUITE;
    if (!fs::is_directory(corpus))
        GTEST_SKIP() << "no bitmap corpus at " << corpus << " (set BMPSUITE to its folder)";
    // Every palette bitmap of indices under 16 converts. Each of these is 127 x 64; the
    // text's fingerprint is that of the text worked out by hand-checked decoding. Same
    // pictures give the same text, whatever their form.
    const std::map<std::string, std::uint64_t> converted = {
        {"b/badbitssize.bmp", 0x820adcccaab9fafdU},   {"b/baddens1.bmp", 0x820adcccaab9fafdU},
        {"b/baddens2.bmp", 0x820adcccaab9fafdU},      {"b/badfilesize.bmp", 0x820adcccaab9fafdU},
        {"b/badheadersize.bmp", 0x820adcccaab9fafdU}, {"b/badplanes.bmp", 0x820adcccaab9fafdU},
        {"b/badrle4.bmp", 0xa4b6d88e9a0d5ad8U},       {"b/badrle4bis.bmp", 0x6e8c62a5f6d59e51U},
        {"b/badrle4ter.bmp", 0x499a66cfe7787ec8U},    {"g/pal1.bmp", 0x820adcccaab9fafdU},
        {"g/pal1bg.bmp", 0x820adcccaab9fafdU},        {"g/pal1wb.bmp", 0xe95e1d06c5b8b549U},
        {"g/pal4.bmp", 0xf11c9c1d19dd6ccdU},          {"g/pal4gs.bmp", 0xc0b3d0993ea1acb3U},
        {"g/pal4rle.bmp", 0xf11c9c1d19dd6ccdU},       {"q/pal1p1.bmp", 0x96fd929c09e5059dU},
        {"q/pal2.bmp", 0x7bf9e1c327cbeac7U},          {"q/pal2color.bmp", 0x7bf9e1c327cbeac7U},
        {"q/pal4rlecut.bmp", 0x535408c069325712U},    {"q/pal4rletrns.bmp", 0xa40440be2ed8830aU},
    };
    // The first line of entries of two of them, as a check on the fingerprints.
    const std::map<std::string, std::string> firstlines = {
        {"g/pal4.bmp", "0xee,0xee,0xce,0xee,0x6e,0xce,0x6e,0xce,\n"},
        {"g/pal1.bmp", "0xef,0xef,0xef,0xff,0xef,0xef,0xef,0xef,\n"},
    };
    const std::string refused[] = {
        "Incomplete header",           "Not a picture nibdump reads (BMP, PNG, JPEG or GIF)",
        "Unsupported bitmap format: ", "Unsupported bitmap size",
        "Incomplete pixel data",       "More than 16 colours: index ",
        "More than 16 colours: #"};
    const fs::path folder = freshfolder();
    int files = 0;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file())
            continue;
        ++files;
        const std::string name = fs::relative(entry.path(), corpus).generic_string();
        SCOPED_TRACE(name);
        fs::remove(folder / "out.txt");
        const result got = run(folder, entry.path().string() + " out.txt");
        EXPECT_EQ(0, got.status);
        const auto good = converted.find(name);
        if (good != converted.end()) {
            EXPECT_EQ(banner + prompts + completed, got.output);
            const std::string text = readfile(folder / "out.txt");
            const std::string opening =
                textmode("#define WIDTH 127\n#define HEIGHT 64\nchar bitmap[] = {\n");
            EXPECT_EQ(opening, text.substr(0, opening.size()));
            const auto first = firstlines.find(name);
            if (first != firstlines.end()) {
                const std::string line = textmode(first->second);
                EXPECT_EQ(line, text.substr(opening.size(), line.size()));
            }
            EXPECT_EQ(good->second, fingerprint(text));
            continue;
        }
        ASSERT_GE(got.output.size(), banner.size() + prompts.size());
        const std::string last = got.output.substr(banner.size() + prompts.size());
        bool known = false;
        for (const std::string &line : refused)
            known = known || last.compare(0, line.size(), line) == 0;
        EXPECT_TRUE(known) << got.output;
        EXPECT_EQ(textmode("\n"), last.substr(last.size() - textmode("\n").size()));
        EXPECT_EQ("", readfile(folder / "out.txt"));
    }
    EXPECT_GT(files, 80);
}

} // namespace
