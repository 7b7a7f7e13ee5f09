#include "platform/commands/screencapture/Options.h"

#include <algorithm>

Outcome<Options> ParseOptions(const std::vector<std::string>& arguments)
{
    Options options;
    if (std::find(arguments.begin(), arguments.end(), "--help") != arguments.end()) {
        options.showHelp = true;
        return options;
    }
    bool section = false;
    bool window = false;
    bool entireScreen = false;
    bool havePath = false;
    for (const std::string& argument : arguments) {
        if (argument.size() > 1 && argument[0] == '-') {
            for (char letter : argument.substr(1)) {
                switch (letter) {
                case 'i':
                    section = true;
                    break;
                case 'W':
                    window = true;
                    break;
                case 'S':
                    entireScreen = true;
                    break;
                default:
                    return Failure { "unknown option -" + std::string(1, letter) };
                }
            }
            continue;
        }
        if (argument == "-")
            return Failure { "unknown option -" };
        if (havePath)
            return Failure { "more than one output file: " + options.path + " and " + argument };
        if (argument.empty())
            return Failure { "the output file name is empty" };
        options.path = argument;
        havePath = true;
    }

    if (entireScreen && (section || window))
        return Failure { "-S cannot be combined with -i or -W" };
    if (window && !section)
        return Failure { "-W needs -i: use -iW to click a window" };
    if (!entireScreen && !section)
        return Failure { "no capture option given: use -S, -i or -iW" };
    if (!havePath)
        return Failure { "no output file given" };
    options.mode = entireScreen ? Options::Mode::EntireScreen
        : window                ? Options::Mode::Window
                                : Options::Mode::Section;
    return options;
}

std::string UsageText()
{
    return "Usage: screencapture -S FILE | -i FILE | -iW FILE\n"
           "Captures the screen of the X11 display into FILE as PNG, whatever FILE's\n"
           "extension. FILE must not exist yet: an existing file is never replaced.\n"
           "\n"
           "  -S   the entire screen: the whole root window, every monitor.\n"
           "  -i   a section: drag it out with the crosshair while a frame shows it.\n"
           "       A click without dragging takes the window under the pointer, as -iW.\n"
           "  -iW  a window: click it. The window is taken with its window manager's\n"
           "       frame (title bar and borders), as it shows on the screen; a click on\n"
           "       the bare desktop takes the entire screen.\n"
           "\n"
           "Escape cancels a pick. Exits 0 when the picture was written; on a cancel\n"
           "or an error nothing is written, the cause goes to stderr and the exit\n"
           "status is 1 (2 for a wrong command line). Needs X11: a Wayland session\n"
           "without X11 is refused.\n";
}
