/*
 * Runs real captures on an X display: each test stores settings, starts the program, clicks its
 * mode and capture buttons, then has ImageMagick report the format and size of the filed picture.
 * SetUp paints the root one colour and records the screen size, so a full-screen picture must
 * match that size, and where the program's window stood it must hold only that colour.
 * HiddenWindowCaptureTest runs its checks once on a bare display and once under openbox with a
 * repainting window. StartProgram must come before ColoursWhereTheWindowStood, because it records
 * the window's place.
 */
#include "tests/qt/WindowManager.h"
#include "tests/qt/RepaintingWindow.h"
#include "tests/system/SystemDisplayTest.h"

// Captures for real: the program, its capture tool and the X display, with
// ImageMagick reading the files written.

class CaptureDisplayTest : public SystemDisplayTest {
protected:
    void SetUp() override
    {
        SystemDisplayTest::SetUp();
        // A skipped test has no usable display, so x11 must not be touched after this.
        if (IsSkipped())
            return;
        const ScreenRect root = x11->Screen();
        // Written as "width height", e.g. "1024 768", so it can follow the format name in a
        // WaitForPicture result.
        screenSize = std::to_string(root.width) + " " + std::to_string(root.height);
        // One colour everywhere but where the program's windows are.
        x11->PaintRoot(0x3366cc);
    }

    std::filesystem::path Destination()
    {
        const auto folder = Home() / "filed";
        // Does nothing if the folder already exists, so repeated calls are harmless.
        std::filesystem::create_directories(folder);
        return folder;
    }

    std::string screenSize;
};

TEST_F(CaptureDisplayTest, TheEntireScreenWithTheStartValuesGivesAJpegOnTheDesktop)
{
    StoreSettings("screen", Desktop().string() + "/", "JPG", "");
    Start(PH_PROGRAM);
    Click("screenBtn");
    Click("captureBtn");
    EXPECT_EQ(WaitForPicture(Desktop() / "screen1.JPG", "JPEG"), "JPEG " + screenSize);
    EXPECT_TRUE(x11->Viewable(window)) << "the window is back after the capture";
}

TEST_F(CaptureDisplayTest, ASectionDraggedOutGivesAPictureOfThatSize)
{
    StoreSettings("screen", Desktop().string() + "/", "JPG", "");
    Start(PH_PROGRAM);
    Click("sectionBtn");
    Click("captureBtn");
    ASSERT_TRUE(x11->WaitForPointerGrab()) << "the capture tool waits for the drag";
    // The drag runs from (400,300) to (640,420), which gives the 240 by 120 picture expected
    // below.
    RunCommand({"xdotool", "mousemove", "--sync", "400", "300", "mousedown", "1", "mousemove", "--sync", "500",
                "360", "mousemove", "--sync", "640", "420", "mouseup", "1"});
    EXPECT_EQ(WaitForPicture(Desktop() / "screen1.JPG", "JPEG"), "JPEG 240 120");
    EXPECT_TRUE(x11->Viewable(window));
}

TEST_F(CaptureDisplayTest, AWindowCaptureTakesTheWindowClicked)
{
    StoreSettings("screen", Desktop().string() + "/", "png", "");
    Start(PH_PROGRAM);
    const ScreenRect frame = x11->Geometry(window);
    Click("windowBtn");
    Click("captureBtn");
    ASSERT_TRUE(x11->WaitForPointerGrab()) << "the capture tool waits for a click";
    // The capture window stays on the screen for a window capture: the user
    // may pick it.
    RunCommand({"xdotool", "mousemove", std::to_string(frame.x + 10), std::to_string(frame.y + 10), "click", "1"});
    EXPECT_EQ(WaitForPicture(Desktop() / "screen1.png", "PNG"),
              "PNG " + std::to_string(frame.width) + " " + std::to_string(frame.height));
    // More than one colour means the picture holds the window's own content, not just the painted
    // root.
    EXPECT_NE(UniqueColours(Desktop() / "screen1.png"), "1");
}

// The entire screen without the capture window, which steps aside: on a bare
// display, and under a window manager, openbox, while a window of the
// test's own repaints without pause elsewhere on the screen.
enum class Desktop { Bare, OpenboxWithAWindowRepainting };

class HiddenWindowCaptureTest : public CaptureDisplayTest, public testing::WithParamInterface<Desktop> {
protected:
    void SetUp() override
    {
        CaptureDisplayTest::SetUp();
        // A bare display leaves openbox and repainting null; resetting a null pointer in TearDown
        // does nothing.
        if (IsSkipped() || GetParam() == Desktop::Bare)
            return;
        openbox = std::make_unique<WindowManager>(*x11, WindowManager::Kind::Openbox);
        ASSERT_TRUE(openbox->Managing()) << "openbox started";
        const ScreenRect screen = x11->Screen();
        repainting = std::make_unique<RepaintingWindow>(
            ScreenRect{screen.width - 260, screen.height - 200, 200, 150}, 0x00cc44, 0xffcc00);
        ASSERT_TRUE(repainting->Repainting());
    }

    void TearDown() override
    {
        // Released in reverse order of creation: the repainting window goes before the manager
        // that frames it.
        repainting.reset();
        openbox.reset();
        CaptureDisplayTest::TearDown();
    }

    // Starts the program and notes where its capture window stands, frame
    // and all.
    void StartProgram()
    {
        Start(PH_PROGRAM);
        // Reads the frame's geometry, so the crop also covers the decorations the manager draws.
        windowPlace = x11->Geometry(x11->Frame(window));
    }

    // The colours of the picture where the capture window stood.
    std::string ColoursWhereTheWindowStood(const std::filesystem::path& picture)
    {
        // ImageMagick geometry WxH+X+Y, e.g. "245x353+10+20".
        const std::string area = std::to_string(windowPlace.width) + "x" + std::to_string(windowPlace.height) + "+"
                                 + std::to_string(windowPlace.x) + "+" + std::to_string(windowPlace.y);
        const std::string count =
            RunCommand({"convert", picture.string(), "-crop", area, "+repage", "-format", "%k\n", "info:"}).output;
        return count.substr(0, count.find('\n'));
    }

    std::unique_ptr<WindowManager> openbox;
    std::unique_ptr<RepaintingWindow> repainting;
    ScreenRect windowPlace;
};

INSTANTIATE_TEST_SUITE_P(Desktops, HiddenWindowCaptureTest,
                         testing::Values(Desktop::Bare, Desktop::OpenboxWithAWindowRepainting),
                         [](const auto& info) { return info.param == Desktop::Bare ? "Bare" : "OpenboxWithAWindowRepainting"; });

TEST_P(HiddenWindowCaptureTest, APngCaptureMovesUnchangedAndHoldsNoPixelOfTheWindow)
{
    const auto dest = Destination();
    StoreSettings("shot", dest.string() + "/", "png", "");
    StartProgram();
    Click("screenBtn");
    Click("captureBtn");
    EXPECT_EQ(WaitForPicture(dest / "shot1.png", "PNG"), "PNG " + screenSize);
    // The picture must go only to the stored folder, not to the desktop.
    EXPECT_FALSE(std::filesystem::exists(Desktop() / "shot1.png"));
    EXPECT_EQ(ColoursWhereTheWindowStood(dest / "shot1.png"), "1") << "only the screen's own colour: the window was hidden";
}

TEST_P(HiddenWindowCaptureTest, ATimedCaptureHidesTheWindowAndFilesTheScreenAfterTheDelay)
{
    const auto dest = Destination();
    StoreSettings("later", dest.string() + "/", "png", "1");
    StartProgram();
    Click("screenBtn");
    Click("timedCaptureBtn");
    // Taken before the capture click, so the check below measures the one-second delay from that
    // click.
    const auto clicked = std::chrono::steady_clock::now();
    Click("captureBtn");
    // Checked at once, while the delay is still running and before any file exists.
    EXPECT_FALSE(x11->Viewable(window)) << "hidden while the delay runs";
    EXPECT_FALSE(std::filesystem::exists(dest / "later1.png"));

    EXPECT_EQ(WaitForPicture(dest / "later1.png", "PNG"), "PNG " + screenSize);
    EXPECT_GE(std::chrono::steady_clock::now() - clicked, 1s);
    EXPECT_EQ(ColoursWhereTheWindowStood(dest / "later1.png"), "1") << "the window is not in the picture";
    // Gives the window up to 100 tries of 20 ms, two seconds in all, to come back.
    for (int tries = 0; tries < 100 && !x11->Viewable(window); ++tries)
        std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(x11->Viewable(window)) << "shown again after the capture";
}
