// hexwiden's dialogue: asks for an array file and a file to write, and widens every
// array in it.
#include "dialogue.h"
#include "console/answers.h"
#include "console/endrun.h"
#include "console/files.h"
#include "tool.h"

int rundialogue()
{
    answerreader answers(stdin);
    endrunwhenoutofmemory(answers);
    std::printf("%s\n", "This file convert a 2-bit arrary file into 4-bit array file ");
    std::printf("%s \n", "Pls enter input file name to read:");
    std::fflush(stdout);
    const std::string inputfilename = readname(answers, nameexists);
    std::printf("%s \n", "Pls enter output file name to write:");
    std::fflush(stdout);
    const std::string outputfilename = readname(answers, nameexists);

    std::FILE *inputfile = openinput(inputfilename);
    if (!inputfile) {
        std::printf("%s %s \n", "Error opening input file for reading:", inputfilename.c_str());
        return endrun(answers);
    }
    // Opening the input for writing would empty it before it is read. Binary: the text
    // layer stores the line ends itself.
    std::FILE *outputfile =
        samefile(inputfile, outputfilename) ? nullptr : createfile(outputfilename, "wb");
    if (!outputfile) {
        std::printf("Error opening output file for writing\n");
        return endrun(answers);
    }

    const outcome widened = widenfile(inputfile, outputfile);
    std::fclose(inputfile);
    const bool closed = std::fclose(outputfile) == 0;

    if (widened.end == ending::readfailed)
        std::printf("Error reading input file\n");
    else if (widened.end == ending::writefailed || !closed)
        std::printf("Error writing output file\n");
    else
        std::printf("%s \n", "Converted success!!");
    return endrun(answers);
}
