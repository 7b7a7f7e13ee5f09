/*
 * Table-driven tests of ParseOptions. Each accepted command line must give its mode and output
 * path with no help flag. Each refused line must give an error that starts with its cause. --help
 * must win wherever it stands, even next to errors.
 */
#include "platform/commands/screencapture/Options.h"

#include <gtest/gtest.h>

namespace {

// One accepted command line, with the mode and path it must give.
struct Accepted {
    std::vector<std::string> arguments;
    Options::Mode mode;
    std::string path;
};

// One refused command line; cause only needs to begin the error text.
struct Refused {
    std::vector<std::string> arguments;
    std::string cause;
};

} // namespace

TEST(ScreencaptureOptions, EveryAcceptedFormGivesItsModeAndPath)
{
    // Flags may be bundled in either order, repeated, split, or placed after the path, and a path
    // with a space stays one argument.
    const Accepted cases[] = {
        { { "-S", "/home/u/Desktop/screen1.jpg" }, Options::Mode::EntireScreen, "/home/u/Desktop/screen1.jpg" },
        { { "-i", "/d/a.png" }, Options::Mode::Section, "/d/a.png" },
        { { "-iW", "/d/a b.pct" }, Options::Mode::Window, "/d/a b.pct" },
        { { "-Wi", "x.png" }, Options::Mode::Window, "x.png" },
        { { "-i", "-W", "x.png" }, Options::Mode::Window, "x.png" },
        { { "x.png", "-iW" }, Options::Mode::Window, "x.png" },
        { { "-ii", "x.png" }, Options::Mode::Section, "x.png" },
    };
    for (const Accepted& c : cases) {
        const auto parsed = ParseOptions(c.arguments);
        // Printing the first argument is enough here, because every accepted case has at least
        // one.
        ASSERT_TRUE(parsed.Ok()) << c.arguments[0] << ": " << parsed.Error();
        EXPECT_FALSE(parsed.Value().showHelp);
        EXPECT_EQ(parsed.Value().mode, c.mode) << c.arguments[0];
        EXPECT_EQ(parsed.Value().path, c.path);
    }
}

TEST(ScreencaptureOptions, WrongCommandLinesAreRefusedWithTheirCause)
{
    // The cases expect bundles to be read letter by letter: -ic is refused at -c, and --version is
    // refused at its second dash, as "--".
    const Refused cases[] = {
        { {}, "no capture option given" },
        { { "x.png" }, "no capture option given" },
        { { "-S" }, "no output file given" },
        { { "-iW" }, "no output file given" },
        { { "-x", "x.png" }, "unknown option -x" },
        { { "-ic", "x.png" }, "unknown option -c" },
        { { "-w", "x.png" }, "unknown option -w" },
        { { "--version", "x.png" }, "unknown option --" },
        { { "-", "x.png" }, "unknown option -" },
        { { "-S", "a.png", "b.png" }, "more than one output file: a.png and b.png" },
        { { "-S", "" }, "the output file name is empty" },
        { { "-Si", "x.png" }, "-S cannot be combined" },
        { { "-S", "-W", "x.png" }, "-S cannot be combined" },
        { { "-W", "x.png" }, "-W needs -i" },
    };
    for (const Refused& c : cases) {
        const auto parsed = ParseOptions(c.arguments);
        ASSERT_FALSE(parsed.Ok()) << testing::PrintToString(c.arguments);
        // rfind at position 0 matches only at the start, so the error may go on after the cause,
        // as after "-S cannot be combined".
        EXPECT_EQ(parsed.Error().rfind(c.cause, 0), 0u) << parsed.Error();
    }
}

TEST(ScreencaptureOptions, HelpWinsOverEverythingElse)
{
    // Help is accepted even after the unknown -x and after an otherwise complete -S line.
    for (const auto& arguments : { std::vector<std::string> { "--help" }, { "-x", "--help" }, { "-S", "a", "--help" } }) {
        const auto parsed = ParseOptions(arguments);
        ASSERT_TRUE(parsed.Ok()) << testing::PrintToString(arguments);
        EXPECT_TRUE(parsed.Value().showHelp);
    }
}
