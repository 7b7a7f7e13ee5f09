/*
 * Parses the tool's command line into Options and holds the --help text. ParseOptions first looks
 * for --help anywhere. It then reads each word either as a group of option letters or as the
 * output path. Only after the loop does it check how the letters combine, so the order of words
 * never matters. Each rejection is a Failure with a message for the user.
 */
#include "platform/commands/screencapture/Options.h"

#include <algorithm>

Outcome<Options> ParseOptions(const std::vector<std::string>& arguments)
{
    Options options;
    // --help wins over everything else, even unknown letters or a missing path.
    if (std::find(arguments.begin(), arguments.end(), "--help") != arguments.end()) {
        options.showHelp = true;
        return options;
    }
    bool section = false;
    bool window = false;
    bool entireScreen = false;
    bool havePath = false;
    for (const std::string& argument : arguments) {
        // A word of two or more characters that starts with '-' is a group of letters, each of
        // which must be i, W or S. Example: "-Wi" sets window and section; "-ix" fails on x.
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
        // A lone dash is refused rather than taken as a file name.
        if (argument == "-")
            return Failure { "unknown option -" };
        // A second path is refused, and the message names both.
        if (havePath)
            return Failure { "more than one output file: " + options.path + " and " + argument };
        if (argument.empty())
            return Failure { "the output file name is empty" };
        options.path = argument;
        havePath = true;
    }

    // The checks run in this order, so "-SW" reports the -S conflict rather than the missing -i.
    if (entireScreen && (section || window))
        return Failure { "-S cannot be combined with -i or -W" };
    if (window && !section)
        return Failure { "-W needs -i: use -iW to click a window" };
    if (!entireScreen && !section)
        return Failure { "no capture option given: use -S, -i or -iW" };
    if (!havePath)
        return Failure { "no output file given" };
    // Section and window together mean Window; section alone means Section.
    options.mode = entireScreen ? Options::Mode::EntireScreen
        : window                ? Options::Mode::Window
                                : Options::Mode::Section;
    return options;
}

std::string UsageText()
{
    return "Usage: screencapture -S FILE | -i FILE | -iW FILE\n"
           "Captures the screen into FILE as PNG, whatever FILE's extension. FILE must\n"
           "not exist yet: an existing file is never replaced.\n"
           "\n"
           "On an X11 display:\n"
           "  -S   the entire screen: the whole root window, every monitor.\n"
           "  -i   a section: drag it out with the crosshair while a frame shows it.\n"
           "       A click without dragging takes the window under the pointer, as -iW.\n"
           "  -iW  a window: click it. The window is taken with its window manager's\n"
           "       frame (title bar and borders), as it shows on the screen; a click on\n"
           "       the bare desktop takes the entire screen.\n"
           "Escape cancels a pick.\n"
           "\n"
           "In a Wayland session (WAYLAND_DISPLAY set, or XDG_SESSION_TYPE=wayland) the\n"
           "desktop portal takes the picture (org.freedesktop.portal.Screenshot on the\n"
           "session bus); a session without one is refused.\n"
           "  -S   the entire screen, without asking.\n"
           "  -i, -iW  the desktop's own picker, for what it lets you choose: a\n"
           "       Wayland client cannot hold the pointer to pick by itself.\n"
           "The portal's own file is removed once the picture is in FILE when it lies\n"
           "in a temporary or cache folder; one in your own folders is left.\n"
           "\n"
           "Exits 0 when the picture was written; on a cancel or an error nothing is\n"
           "written, the cause goes to stderr and the exit status is 1 (2 for a wrong\n"
           "command line).\n";
}
