#include "tests/system/SystemDisplayTest.h"

// Captures for real: the program, its capture tool and the X display, with
// ImageMagick reading the files written.

class CaptureDisplayTest : public SystemDisplayTest {
protected:
    void SetUp() override
    {
        SystemDisplayTest::SetUp();
        if (IsSkipped())
            return;
        const ScreenRect root = x11->Screen();
        screenSize = std::to_string(root.width) + " " + std::to_string(root.height);
        // One colour everywhere but where the program's windows are.
        x11->PaintRoot(0x3366cc);
    }

    std::filesystem::path Destination()
    {
        const auto folder = Home() / "filed";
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

TEST_F(CaptureDisplayTest, APngCaptureMovesUnchangedAndHoldsNoPixelOfTheWindow)
{
    const auto dest = Destination();
    StoreSettings("shot", dest.string() + "/", "png", "");
    Start(PH_PROGRAM);
    Click("screenBtn");
    Click("captureBtn");
    EXPECT_EQ(WaitForPicture(dest / "shot1.png", "PNG"), "PNG " + screenSize);
    EXPECT_FALSE(std::filesystem::exists(Desktop() / "shot1.png"));
    EXPECT_EQ(UniqueColours(dest / "shot1.png"), "1") << "only the screen's own colour: the window was hidden";
}

TEST_F(CaptureDisplayTest, ASectionDraggedOutGivesAPictureOfThatSize)
{
    StoreSettings("screen", Desktop().string() + "/", "JPG", "");
    Start(PH_PROGRAM);
    Click("sectionBtn");
    Click("captureBtn");
    ASSERT_TRUE(x11->WaitForPointerGrab()) << "the capture tool waits for the drag";
    RunCommand({"xdotool", "mousemove", "--sync", "400", "300", "mousedown", "1", "mousemove", "--sync", "500",
                "360", "mousemove", "--sync", "640", "420", "mouseup", "1"});
    EXPECT_EQ(WaitForPicture(Desktop() / "screen1.JPG", "JPEG"), "JPEG 240 120");
    EXPECT_TRUE(x11->Viewable(window));
}

TEST_F(CaptureDisplayTest, ATimedCaptureHidesTheWindowAndFilesTheScreenAfterTheDelay)
{
    const auto dest = Destination();
    StoreSettings("later", dest.string() + "/", "png", "1");
    Start(PH_PROGRAM);
    Click("screenBtn");
    Click("timedCaptureBtn");
    const auto clicked = std::chrono::steady_clock::now();
    Click("captureBtn");
    EXPECT_FALSE(x11->Viewable(window)) << "hidden while the delay runs";
    EXPECT_FALSE(std::filesystem::exists(dest / "later1.png"));

    EXPECT_EQ(WaitForPicture(dest / "later1.png", "PNG"), "PNG " + screenSize);
    EXPECT_GE(std::chrono::steady_clock::now() - clicked, 1s);
    EXPECT_EQ(UniqueColours(dest / "later1.png"), "1") << "the window is not in the picture";
    for (int tries = 0; tries < 100 && !x11->Viewable(window); ++tries)
        std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(x11->Viewable(window)) << "shown again after the capture";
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
    EXPECT_NE(UniqueColours(Desktop() / "screen1.png"), "1");
}
