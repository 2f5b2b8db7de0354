// The console layer: how a conversion of inputs into an open output ended.
#ifndef CONSOLE_OUTCOME_H
#define CONSOLE_OUTCOME_H

#include <cstddef>
#include <cstdint>
#include <string>

enum class ending {
    converted,   // all of the output is written, not yet flushed to the system
    refused,     // the input is not one that the tool converts: refusal says why
    readfailed,  // reading the input failed
    openfailed,  // opening an input after the first failed, the system's reason in error
    writefailed, // writing the output failed, the system's reason in error (an errno)
};

struct outcome {
    ending end = ending::converted;
    std::string refusal;
    int error = 0;
    std::size_t input = 0;   // the input that a refusal or failed read or open concerns
    std::uintmax_t line = 0; // the input's line that a refusal concerns; 0 for the whole
};

#endif
