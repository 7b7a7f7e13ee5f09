/*
 * Starts the capture tool as a child process on the display of the XTestDisplay fixture. The root
 * and a few windows are painted in plain colours at known places, and xdotool drives each pick
 * once the tool holds the pointer. The written picture is read back and checked by its size and by
 * PixelsNotOfColour counts over rectangles. A count of zero means a rectangle is wholly that
 * colour, and a count equal to a window's area means only that window differs.
 */
#include "tests/commands/ChildProcess.h"
#include "tests/commands/Commands.h"
#include "tests/commands/XTestDisplay.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

// The capture tool on a real X display: what it writes for each mode, and
// that Escape writes nothing.

namespace {

// Three distinct colours, so each pixel shows whether it came from the root, a window's inside or
// a border.
constexpr std::uint32_t RootColour = 0x204060;
constexpr std::uint32_t WindowColour = 0xd02010;
constexpr std::uint32_t BorderColour = 0x10e030;

class ScreencaptureOnDisplay : public XTestDisplay {
protected:
    void SetUp() override
    {
        XTestDisplay::SetUp();
        // The base may have skipped the test or failed fatally, and going on would set up a
        // desktop for a display that is not there.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_desktop = fs::path(std::getenv("HOME")) / "Desktop";
        fs::create_directories(m_desktop);
        ColourRoot(RootColour);
    }

    // The extension does not matter: the tool writes PNG.
    std::string OutputPath() const { return (m_desktop / "screen1.jpg").string(); }
    bool DesktopEmpty() const { return fs::is_empty(m_desktop); }

    // Starts the tool on a pick and waits until it holds the pointer.
    std::unique_ptr<ChildProcess> StartPick(const std::string& option)
    {
        auto tool = std::make_unique<ChildProcess>(CommandPath("screencapture"), std::vector<std::string> { option, OutputPath() });
        // This uses EXPECT rather than ASSERT, since ASSERT cannot be used in a function that
        // returns a value; the tool is handed back either way. Waiting for the grab keeps
        // xdotool's events from arriving before the tool listens.
        EXPECT_TRUE(WaitForPointerGrab(*tool)) << tool->Errors();
        return tool;
    }

    // The written picture, also kept among the test artefacts.
    QImage Written(const std::string& name)
    {
        // The picture is copied only when PH_ARTIFACTS_DIR is set. A name used again in a loop
        // overwrites the earlier copy, so the last case's picture is kept.
        if (const char* artifacts = std::getenv("PH_ARTIFACTS_DIR"))
            fs::copy_file(OutputPath(), fs::path(artifacts) / ("screencapture-" + name + ".png"), fs::copy_options::overwrite_existing);
        return ReadPicture(OutputPath());
    }

    void ExpectFinished(ChildProcess& tool)
    {
        EXPECT_EQ(tool.Wait(), 0) << tool.Errors();
        EXPECT_EQ(tool.Errors(), "");
    }

private:
    fs::path m_desktop;
};

std::string Number(int value)
{
    return std::to_string(value);
}

} // namespace

TEST_F(ScreencaptureOnDisplay, EntireScreenIsTheWholeRootWithWhatItShows)
{
    const Rect window { 100, 50, 40, 30 };
    MapWindow(window, WindowColour);

    // -S needs no pick, so the tool is run to its end directly instead of through StartPick.
    const Finished run = RunToEnd(CommandPath("screencapture"), { "-S", OutputPath() });
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");

    const QImage picture = Written("entire-screen");
    ASSERT_EQ(picture.width(), Screen().width);
    ASSERT_EQ(picture.height(), Screen().height);
    EXPECT_EQ(PixelsNotOfColour(picture, window, WindowColour), 0);
    // Only the window differs from the root: 40 by 30 gives 1200 pixels of another colour.
    EXPECT_EQ(PixelsNotOfColour(picture, Screen(), RootColour), window.width * window.height);
}

// The section runs from the press up to the release, whichever way it is
// dragged; the frame shown while dragging does not get into the picture.
TEST_F(ScreencaptureOnDisplay, SectionIsWhatWasDraggedOut)
{
    const Rect window { 300, 200, 100, 80 };
    MapWindow(window, WindowColour);
    // Every drag below joins 250,150 and 450,330 along one diagonal or the other, giving 200 by
    // 180 each time.
    const Rect section { 250, 150, 200, 180 };
    const struct {
        int fromX, fromY, toX, toY;
    } drags[] = {
        { 250, 150, 450, 330 },
        { 450, 330, 250, 150 },
        { 450, 150, 250, 330 },
    };
    for (const auto& drag : drags) {
        SCOPED_TRACE(Number(drag.fromX) + "," + Number(drag.fromY) + " to " + Number(drag.toX) + "," + Number(drag.toY));
        // The tool refuses an existing file, so the previous drag's picture is removed first.
        fs::remove(OutputPath());
        auto tool = StartPick("-i");
        // The move through 350,240, the window's middle, puts the pointer on the way between press
        // and release.
        Xdotool({ "mousemove", Number(drag.fromX), Number(drag.fromY), "mousedown", "1", "mousemove", "350", "240", "mousemove",
            Number(drag.toX), Number(drag.toY), "mouseup", "1" });
        ExpectFinished(*tool);

        const QImage picture = Written("section");
        ASSERT_EQ(picture.width(), section.width);
        ASSERT_EQ(picture.height(), section.height);
        // In the picture the window starts at 300-250 and 200-150, that is at 50,50.
        const Rect windowInPicture { window.x - section.x, window.y - section.y, window.width, window.height };
        EXPECT_EQ(PixelsNotOfColour(picture, windowInPicture, WindowColour), 0);
        // 8000 pixels, the window's 100 by 80, differ from the root; a frame left in the picture
        // would raise that count.
        EXPECT_EQ(PixelsNotOfColour(picture, { 0, 0, section.width, section.height }, RootColour), window.width * window.height);
    }
}

TEST_F(ScreencaptureOnDisplay, AClickInSectionModeTakesTheWindow)
{
    const Rect window { 300, 200, 100, 80 };
    MapWindow(window, WindowColour);
    auto tool = StartPick("-i");
    // Press and release lie 2 and 1 pixels apart, close enough to count as a click, so the tool
    // takes the 100 by 80 window under the pointer.
    Xdotool({ "mousemove", "320", "220", "mousedown", "1", "mousemove", "322", "221", "mouseup", "1" });
    ExpectFinished(*tool);

    const QImage picture = Written("section-click");
    ASSERT_EQ(picture.width(), window.width);
    ASSERT_EQ(picture.height(), window.height);
    EXPECT_EQ(PixelsNotOfColour(picture, { 0, 0, window.width, window.height }, WindowColour), 0);
}

// The window is taken as it shows, with its border, and only as far as it
// lies on the screen; the bare desktop stands for the entire screen.
TEST_F(ScreencaptureOnDisplay, WindowModeTakesTheClickedWindow)
{
    const int border = 4;
    const Rect framed { 200, 120, 150, 100 };
    MapWindow(framed, WindowColour, border, BorderColour);
    const Rect offEdge { Screen().width - 60, 400, 120, 50 };
    MapWindow(offEdge, WindowColour);
    MapWindow({ 600, 500, 30, 30 }, BorderColour);

    // The framed window comes out 158 by 108, with its 4-pixel border on each side. The window
    // past the right edge keeps only its 60 visible columns. The click near the bottom left corner
    // hits the bare desktop and gives the whole screen.
    const struct {
        const char* name;
        int clickX, clickY;
        int width, height;
    } clicks[] = {
        { "with-border", 260, 170, framed.width + 2 * border, framed.height + 2 * border },
        { "off-edge", Screen().width - 30, 420, 60, 50 },
        { "desktop", 5, Screen().height - 5, Screen().width, Screen().height },
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.name);
        fs::remove(OutputPath());
        auto tool = StartPick("-iW");
        Xdotool({ "mousemove", Number(click.clickX), Number(click.clickY), "click", "1" });
        ExpectFinished(*tool);

        const QImage picture = Written(std::string("window-") + click.name);
        ASSERT_EQ(picture.width(), click.width);
        ASSERT_EQ(picture.height(), click.height);
        if (click.name == std::string("with-border")) {
            const Rect inside { border, border, framed.width, framed.height };
            EXPECT_EQ(PixelsNotOfColour(picture, inside, WindowColour), 0);
            // Outside the 150 by 100 inside everything is border, so 15000 pixels differ from the
            // border colour.
            EXPECT_EQ(PixelsNotOfColour(picture, { 0, 0, picture.width(), picture.height() }, BorderColour),
                framed.width * framed.height);
        } else if (click.name == std::string("off-edge")) {
            EXPECT_EQ(PixelsNotOfColour(picture, { 0, 0, picture.width(), picture.height() }, WindowColour), 0);
        }
    }
}

TEST_F(ScreencaptureOnDisplay, EscapeCancelsAndWritesNothing)
{
    MapWindow({ 300, 200, 100, 80 }, WindowColour);
    // Escape comes before any press, then in window mode while hovering a window, then in section
    // mode mid-drag with the button held.
    const struct {
        const char* option;
        std::vector<std::string> actions;
    } picks[] = {
        { "-i", { "key", "Escape" } },
        { "-iW", { "mousemove", "320", "220", "key", "Escape" } },
        { "-i", { "mousemove", "100", "100", "mousedown", "1", "mousemove", "300", "300", "key", "Escape" } },
    };
    for (const auto& pick : picks) {
        SCOPED_TRACE(testing::PrintToString(pick.actions));
        auto tool = StartPick(pick.option);
        Xdotool(pick.actions);
        EXPECT_EQ(tool->Wait(), 1);
        EXPECT_EQ(tool->Errors(), "screencapture: cancelled\n");
        // Releases the button that the third pick left held, so the next pick does not start with
        // it down.
        Xdotool({ "mouseup", "1" });
        EXPECT_TRUE(DesktopEmpty());
    }
}
