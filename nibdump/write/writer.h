// nibdump: the text file's content, from the WIDTH line to the initialiser's end.
#ifndef NIBDUMP_WRITE_WRITER_H
#define NIBDUMP_WRITE_WRITER_H

#include "console/blockwriter.h"
#include "nibdump/rowsource.h"
#include "pixelform.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The text file's block: text gathered 1 MiB at a time; tests and fuzzing choose
// small ones.
const std::size_t textblocksize = std::size_t{1024} * 1024;

// How a picture is declared: "#define <macroprefix>WIDTH", "#define <macroprefix>HEIGHT"
// and "<type> <name>[] = {". As it stands, the text of a picture that is not named.
struct declaration {
    std::string macroprefix; // "" or, for a picture named heart, "HEART_"
    std::string type = "char";
    std::string name = "bitmap";
};

// The two "#define" lines and the initialiser's opening line.
void writepreamble(blockwriter &textfile, geometry size, const declaration &declared);

// The line that closes the initialiser.
void writeclosing(blockwriter &textfile);

// The whole text of a picture: the preamble, the entries of every pixel in the form
// asked for, pulled from rows until the last, and the closing line. Every index of
// the rows fits in the form's bits. False, with no closing line, if a read of the rows
// fails on the way.
bool writepicture(blockwriter &textfile, geometry size, rowsource &rows,
                  const declaration &declared = {}, const pixelform &form = {});

#endif
