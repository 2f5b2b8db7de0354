// The console layer: how a conversion from an open input to an open output ended.
#ifndef CONSOLE_OUTCOME_H
#define CONSOLE_OUTCOME_H

#include <string>

enum class ending {
    converted,   // all of the output is written, not yet flushed to the system
    refused,     // the input is not one that the tool converts: refusal says why
    readfailed,  // reading the input failed
    writefailed, // writing the output failed, the system's reason in error (an errno)
};

struct outcome {
    ending end = ending::converted;
    std::string refusal;
    int error = 0;
};

#endif
