// nibdump's dialogue: asks for a palette bitmap and a text file to write, and writes
// the bitmap's pixels into it as a C initialiser.
#include "dialogue.h"
#include "console/answers.h"
#include "console/endrun.h"
#include "console/files.h"
#include "files.h"
#include "reader.h"
#include "tool.h"

int rundialogue()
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

    // A refused bitmap leaves the text file empty; one that fails under the reading
    // leaves no half picture.
    const outcome dumped = dumpbitmap(binaryfile, textfile);
    std::fclose(binaryfile);
    if (dumped.end == ending::readfailed)
        emptytext(textfile);
    const bool closed = std::fclose(textfile) == 0;

    if (dumped.end == ending::refused || dumped.end == ending::readfailed)
        std::printf("%s\n", dumped.end == ending::refused ? dumped.refusal.c_str() : readerror);
    else
        std::printf("%s\n", closed && dumped.end == ending::converted ? "Convertion Completed"
                                                                      : "Error writing text file");
    return endrun(answers);
}
