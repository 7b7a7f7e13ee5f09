/*
 * Runs the built screencapture command to its end with chosen arguments and environment. It then
 * checks the status, the output and error text, and what lies in the Desktop folder under HOME.
 * None of these runs reaches a working display or portal, so each ends without any pick.
 */
#include "tests/commands/ChildProcess.h"
#include "tests/commands/Commands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

// The capture tool's command line and the failures that come before any
// display is reached.

namespace {

fs::path Desktop()
{
    // The folder is made on each call, so the is_empty checks always have a folder to look at.
    const fs::path desktop = fs::path(std::getenv("HOME")) / "Desktop";
    fs::create_directories(desktop);
    return desktop;
}

Finished Screencapture(const std::vector<std::string>& arguments, const ChildProcess::Environment& environment = {})
{
    return RunToEnd(CommandPath("screencapture"), arguments, environment);
}

} // namespace

TEST(ScreencaptureCommand, HelpTellsTheModesAndTheChoicesMade)
{
    const Finished help = Screencapture({ "--help" });
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.errors, "");
    // Each piece need only appear somewhere in the help text; its order and the wording around it
    // are free.
    for (const char* part : { "-S", "-i", "-iW", "frame", "without dragging", "Escape", "Wayland", "portal", "PNG" })
        EXPECT_NE(help.output.find(part), std::string::npos) << part;
}

TEST(ScreencaptureCommand, AWrongCommandLineIsOneLineAndStatus2)
{
    const Finished run = Screencapture({ "-x", (Desktop() / "a.png").string() });
    // Status 2 marks a command line error, set apart from status 1 for a failed capture.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors, "screencapture: unknown option -x (see screencapture --help)\n");
    EXPECT_TRUE(fs::is_empty(Desktop()));
}

TEST(ScreencaptureCommand, AnExistingFileIsRefusedAndKept)
{
    const fs::path path = Desktop() / "screen1.png";
    std::ofstream(path) << "earlier capture";
    const Finished run = Screencapture({ "-S", path.string() });
    EXPECT_EQ(run.status, 1);
    // The message carries the system's text for an existing file, and the file's first line must
    // still read as it did before.
    EXPECT_EQ(run.errors, "screencapture: cannot write " + path.string() + ": File exists\n");
    std::ifstream in(path);
    std::string contents;
    std::getline(in, contents);
    EXPECT_EQ(contents, "earlier capture");
}

// A Wayland session is known by either variable, and there the picture can
// only come from the desktop portal, even when an X11 display is set too.
TEST(ScreencaptureCommand, AWaylandSessionWithoutASessionBusIsAClearError)
{
    const fs::path path = Desktop() / "screen1.png";
    const std::map<std::string, std::string> sessions[] = {
        { { "WAYLAND_DISPLAY", "wayland-0" } },
        { { "XDG_SESSION_TYPE", "wayland" } },
        { { "WAYLAND_DISPLAY", "wayland-0" }, { "DISPLAY", ":0" } },
    };
    for (const auto& session : sessions) {
        auto set = session;
        // The address names a socket that was never made, so connecting fails with No such file or
        // directory, whichever variable marked the session.
        set["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + (Desktop() / "no-bus").string();
        const Finished run = Screencapture({ "-S", path.string() }, { .set = set });
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.errors,
            "screencapture: cannot capture the screen: the session bus, where the desktop portal is asked, cannot be reached: "
            "No such file or directory\n");
        EXPECT_TRUE(fs::is_empty(Desktop()));
    }
}

TEST(ScreencaptureCommand, AnUnreachableDisplayIsNamed)
{
    const fs::path path = Desktop() / "screen1.png";
    for (const char* display : { ":" , ":4999" }) {
        const Finished run = Screencapture({ "-S", path.string() }, { .set = { { "DISPLAY", display } } });
        EXPECT_EQ(run.status, 1);
        // Only the start is compared, because for ":" and ":4999" the text after the display name
        // is the reason, which is not fixed.
        EXPECT_EQ(run.errors.rfind(std::string("screencapture: cannot open the display ") + display + ": ", 0), 0u) << run.errors;
    }
    const Finished none = Screencapture({ "-S", path.string() }, { .unset = { "DISPLAY", "WAYLAND_DISPLAY" } });
    EXPECT_EQ(none.errors, "screencapture: cannot open the display: DISPLAY is not set\n");
    EXPECT_TRUE(fs::is_empty(Desktop()));
}
