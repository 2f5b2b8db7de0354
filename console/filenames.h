// The console layer: the parts of a file's name, and names made after another.
#ifndef CONSOLE_FILENAMES_H
#define CONSOLE_FILENAMES_H

#include <string>

// The file name in a path, after its folders ("art/heart.bmp": "heart.bmp").
std::string filenameof(const std::string &path);

// The file name without its last extension ("art/heart.x.bmp": "heart.x"). A dot that
// starts the file name starts no extension (".bmp": ".bmp").
std::string stemof(const std::string &path);

// Names of an output beside input: input with its file name's last extension, if it
// has one, replaced by extension ("heart.bmp", ".h": "heart.h"); or with mark put
// before it ("logo.txt", ".4bit": "logo.4bit.txt").
std::string withextension(const std::string &input, const std::string &extension);
std::string beforeextension(const std::string &input, const std::string &mark);

#endif
