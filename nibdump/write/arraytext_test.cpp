// nibdump tests: arrays of the text and their items, written in sections.
#include "arraytext.h"
#include "scratch.h"
#include "sections.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The text that write writes into a block writer.
template <typename writing> std::string textof(writing write)
{
    std::FILE *f = std::tmpfile();
    {
        // The writer lives in a scope of its own and is flushed and gone before contents() reads
        // the file back.
        blockwriter textfile(f, blockwriter::minimumblock);
        write(textfile);
        EXPECT_TRUE(textfile.flush());
    }
    std::string text = contents(f);
    std::fclose(f);
    return text;
}

// Items of different sizes, as glyphs are: 3 bytes, none, then 6.
const std::vector<std::string> glyphs = {"\x01\x02\x03", "", "\x10\x11\x12\x13\x14\x15"};

void putitems(arraytext &array)
{
    for (const std::string &glyph : glyphs) {
        // putplain writes the bytes as they are, whatever the array's invert says. The empty glyph
        // writes no entry but is still begun and ended, so it counts as an item.
        array.beginitem().putplain(reinterpret_cast<const unsigned char *>(glyph.data()),
                                   glyph.size());
        array.enditem();
    }
}

TEST(arraytext, runsitemsonandrecordswhereeachstarts)
{
    // Copied out inside the lambda, because the array and the record it refers to are gone when
    // textof returns.
    writtenarray record;
    const std::string text = textof([&](blockwriter &textfile) {
        arraytext array(textfile, "font", "char font[]", itemstyle::runon, false);
        putitems(array);
        EXPECT_TRUE(array.close());
        record = array.record();
    });
    // Run-on items share one byteentries, so lines break after every eighth entry of the array and
    // not at items: the third glyph starts fourth on the first line and leaves its last byte,
    // 0x15, for the second.
    EXPECT_EQ("char font[] = {\n"
              "0x01,0x02,0x03,0x10,0x11,0x12,0x13,0x14,\n"
              "0x15,};\n",
              text);
    EXPECT_EQ("font", record.name);
    EXPECT_EQ(9U, record.entries);
    EXPECT_EQ(3U, record.itemcount());
    EXPECT_EQ(0U, record.itemstart(0));
    // Items 1 and 2 both start at entry 3, since the empty item between them takes up no entries.
    EXPECT_EQ(3U, record.itemstart(1));
    EXPECT_EQ(3U, record.itemstart(2));
    EXPECT_EQ(3U, record.itementries(0));
    EXPECT_EQ(0U, record.itementries(1));
    EXPECT_EQ(6U, record.itementries(2));
    EXPECT_EQ(0U, record.itementries(3)); // none past the last
}

TEST(arraytext, bracesitemsandstartseachlineanew)
{
    writtenarray record;
    const std::string text = textof([&](blockwriter &textfile) {
        arraytext array(textfile, "walk", "char walk[2][3]", itemstyle::braced, true);
        // This makes a byteentries with a count of 0, which the first beginitem() drops again. The
        // first item must still start at entry 0 and the text must show no trace of it.
        array.entries(); // no entries before the first item
        for (int frame = 0; frame < 2; ++frame) {
            const unsigned char pixels[] = {0x01, 0x23, 0x45};
            // put goes through the inverting table, so 0x01 becomes 0xfe, 0x23 becomes 0xdc and
            // 0x45 becomes 0xba. Three entries do not fill a line of eight, so "}," follows the
            // last comma directly.
            array.beginitem().put(pixels, sizeof pixels);
            array.enditem();
        }
        EXPECT_TRUE(array.close());
        record = array.record();
    });
    EXPECT_EQ("char walk[2][3] = {\n"
              "{\n0xfe,0xdc,0xba,},\n"
              "{\n0xfe,0xdc,0xba,},\n"
              "};\n",
              text);
    EXPECT_EQ(6U, record.entries);
    EXPECT_EQ(2U, record.itemcount()); // one run of two items of 3
    EXPECT_EQ(1U, record.runs.size());
    // The second item begins at 0 + 3 * 1 = 3, where the run so far ends, so it only raises the
    // run's count, and its start is worked out as 0 + 1 * 3.
    EXPECT_EQ(3U, record.itemstart(1));
    EXPECT_EQ(3U, record.itementries(1));
}

TEST(arraytext, declaresagatheredarrayfromwhatitsentriescameto)
{
    // The size in the declaration comes from array.entries, which close() sets just before it
    // calls this.
    const auto declare = [](const writtenarray &array) {
        return "#define FONT_SIZE " + std::to_string(array.entries) + "\nchar font[FONT_SIZE]";
    };
    const std::string text = textof([&](blockwriter &textfile) {
        // Written straight to the text file before the array, so it must come first, with the
        // declaration after it and the gathered entries last.
        textfile.write("/* before */\n");
        arraytext array(textfile, "font", declare, itemstyle::runon, false, 1000);
        putitems(array);
        EXPECT_TRUE(array.close());
    });
    EXPECT_EQ("/* before */\n"
              "#define FONT_SIZE 9\nchar font[FONT_SIZE] = {\n"
              "0x01,0x02,0x03,0x10,0x11,0x12,0x13,0x14,\n"
              "0x15,};\n",
              text);

    // Past its limit, nothing of the array is written.
    const std::string over = textof([&](blockwriter &textfile) {
        // The nine entries take 5 bytes each and one line break, 46 bytes in all: well within the
        // 1000 above, but past the 20 here. The declaration must be held back too, so the text
        // stays empty.
        arraytext array(textfile, "font", declare, itemstyle::runon, false, 20);
        putitems(array);
        EXPECT_FALSE(array.close());
    });
    EXPECT_EQ("", over);
}

// A section that writes a line naming what the array before it came to.
class sizeline final : public section {
  public:
    bool write(blockwriter &textfile, writtenarrays &written) const override
    {
        // The lookup gives null when no array named font has been added. The line is written even
        // then, with 0, and the false returned makes this the section that fails.
        const writtenarray *font = written.named("font");
        textfile.write("/* font: " + std::to_string(font ? font->entries : 0) + " */\n");
        return font != nullptr;
    }
};

class fontarray final : public section {
  public:
    bool write(blockwriter &textfile, writtenarrays &written) const override
    {
        arraytext array(textfile, "font", "char font[]", itemstyle::runon, false);
        putitems(array);
        // The result can be ignored, as an array declared in advance gathers nothing and has no
        // limit to pass. The call must still come before record(), because it adds the last item
        // and sets the entry count.
        array.close();
        written.add(array.record());
        return true;
    }
};

TEST(writesections, writeseachinturnandendsatthefirstthatfails)
{
    sectionlist sections;
    // The order matters: sizeline finds the font only because fontarray has added its record
    // first.
    sections.push_back(std::make_unique<fontarray>());
    sections.push_back(std::make_unique<sizeline>());
    bool written = false;
    std::string text =
        textof([&](blockwriter &textfile) { written = writesections(textfile, sections); });
    EXPECT_TRUE(written);
    EXPECT_EQ("char font[] = {\n"
              "0x01,0x02,0x03,0x10,0x11,0x12,0x13,0x14,\n"
              "0x15,};\n"
              "/* font: 9 */\n",
              text);

    sectionlist failing;
    failing.push_back(std::make_unique<sizeline>()); // no array before it
    failing.push_back(std::make_unique<fontarray>());
    text = textof([&](blockwriter &textfile) { written = writesections(textfile, failing); });
    EXPECT_FALSE(written);
    // What the failing section wrote itself stays in the text, and the font array after it is
    // missing, which shows that writing stopped there.
    EXPECT_EQ("/* font: 0 */\n", text);
}

} // namespace
