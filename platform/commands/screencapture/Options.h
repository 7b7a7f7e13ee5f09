#pragma once

#include "platform/commands/screencapture/Outcome.h"

#include <string>
#include <vector>

// What one run of the capture tool is asked to do.
struct Options {
    enum class Mode {
        // -S: the entire screen.
        EntireScreen,
        // -i: a section that the user drags out, or the window clicked.
        Section,
        // -iW: the window that the user clicks.
        Window,
    };

    bool showHelp = false;
    Mode mode = Mode::EntireScreen;
    std::string path;
};

// Reads the command line's words after the program's name. Option letters
// may be grouped or given apart ("-iW", "-Wi", "-i -W"); exactly one output
// path follows or precedes them.
Outcome<Options> ParseOptions(const std::vector<std::string>& arguments);

// The text that --help prints.
std::string UsageText();
