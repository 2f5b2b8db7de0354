// nibdump tests: a picture file dumped as the program's run dumps it, with the options
// of its command line.
#ifndef NIBDUMP_TESTDUMP_H
#define NIBDUMP_TESTDUMP_H

#include "nibdump/dumping.h"
#include "nibdump/options.h"
#include "scratch.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using optionlist = std::vector<std::pair<std::string, std::string>>;

// The text that nibdump writes for the picture file with options, or "usage: " and
// the usage error, or the line that refuses it, with " (text written)" after it where
// a refused picture left text behind. With replaceable, the text goes where a failure
// throws it away, so that rows are read once; from a file of known size, or a pipe.
inline std::string dumped(const std::string &file, const optionlist &options,
                          bool replaceable = false, bool sizeknown = true)
{
    toolrequest request = {{"picture.png"}, options, nameform::utf8, {}};
    dumpsettings settings;
    if (std::string error = dumpsettingsfor(request, settings); !error.empty())
        return "usage: " + error;
    request.settings = settings;
    request.replaceable = replaceable;
    std::FILE *in = sizeknown ? scratch(file) : scratchpipe(file);
    std::FILE *out = std::tmpfile();
    const outcome result = dumppictures(request, in, out);
    std::fclose(in);
    std::string text = contents(out);
    std::fclose(out);
    if (result.end == ending::refused)
        return result.refusal + (text.empty() || replaceable ? "" : " (text written)");
    return result.end == ending::converted ? text : "failed";
}

// Checks that the picture file with options gives expected read each way: checked
// first, read once where a failure throws the text away, and from a pipe.
inline void expectdumped(const std::string &expected, const std::string &file,
                         const optionlist &options)
{
    EXPECT_EQ(expected, dumped(file, options));
    EXPECT_EQ(expected, dumped(file, options, true)) << "read once";
    EXPECT_EQ(expected, dumped(file, options, false, false)) << "from a pipe";
}

#endif
