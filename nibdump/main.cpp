// nibdump: asks for a palette bitmap and a text file to write, and writes the bitmap's
// pixels into it as a C initialiser.
#include "console/answers.h"
#include "console/blockwriter.h"
#include "console/endrun.h"
#include "console/files.h"
#include "files.h"
#include "reader.h"
#include "source.h"
#include "writer.h"

int main()
{
    answerreader answers(stdin);
    endrunwhenoutofmemory(answers);
    std::printf("%s\n", "This file convert a 4-bit BMP into 2-bit DC.b file ");
    std::printf("%s \n", "Pls enter binary file name to read:");
    std::fflush(stdout);
    const std::string binaryfilename = readname(answers, nameexists);
    std::printf("%s \n", "Pls enter text file name to write:");
    std::fflush(stdout);
    const std::string textfilename = readname(answers, nameexists);

    std::FILE *binaryfile = openinput(binaryfilename);
    if (!binaryfile) {
        std::printf("%s %s \n",
                    "Error opening binaryfile file for reading:", binaryfilename.c_str());
        return endrun(answers);
    }
    // Opening the bitmap for writing would empty it before it is read. Text mode: each
    // line feed is stored the way the platform stores it.
    std::FILE *textfile =
        samefile(binaryfile, textfilename) ? nullptr : createfile(textfilename, "w");
    if (!textfile) {
        std::printf("Error opening text file for writing\n");
        return endrun(answers);
    }

    // A refused bitmap leaves the text file empty.
    picture bitmap;
    bytesource source(binaryfile);
    const std::string refusal = readbitmap(source, knownsize(binaryfile), bitmap);
    if (!refusal.empty()) {
        std::printf("%s\n", refusal.c_str());
        return endrun(answers);
    }

    blockwriter text(textfile, textblocksize);
    const bool read = writepicture(text, bitmap.size, *bitmap.rows);
    std::fclose(binaryfile);
    if (!read) { // the bitmap failed, or changed, under the reading: no half picture is left
        emptytext(textfile);
        std::fclose(textfile);
        std::printf("%s\n", readerror);
        return endrun(answers);
    }
    const bool flushed = text.flush();
    const bool written = std::fclose(textfile) == 0 && flushed;

    std::printf("%s\n", written ? "Convertion Completed" : "Error writing text file");
    return endrun(answers);
}
