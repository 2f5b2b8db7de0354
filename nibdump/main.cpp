// nibdump: asks for a palette bitmap and a text file to write, and writes the bitmap's
// pixels into it as a C initialiser.
#include "nibdump.h"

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

    std::FILE *binaryfile = openbitmap(binaryfilename);
    if (!binaryfile) {
        std::printf("%s %s \n",
                    "Error opening binaryfile file for reading:", binaryfilename.c_str());
        return endrun(answers);
    }
    // Opening the bitmap for writing would empty it before it is read.
    std::FILE *textfile = samefile(binaryfile, textfilename) ? nullptr : opentext(textfilename);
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

    outstream text(textfile);
    writepreamble(text, bitmap.pixels.width, bitmap.pixels.height);
    const bool read = writeentries(text, source, bitmap);
    std::fclose(binaryfile);
    if (!read) { // the bitmap failed, or changed, under the reading: no half picture is left
        emptytext(textfile);
        std::fclose(textfile);
        std::printf("%s\n", readerror);
        return endrun(answers);
    }
    writeclosing(text);
    const bool flushed = text.flush();
    const bool written = std::fclose(textfile) == 0 && flushed;

    std::printf("%s\n", written ? "Convertion Completed" : "Error writing text file");
    return endrun(answers);
}
