#include "tests/qt/Openbox.h"
#include "tests/system/SystemDisplayTest.h"

// Where the program's windows open and stay: at the default places on a
// bare display, and under a real window manager, openbox, which the test
// starts on the shared display and ends again, leaving the root window's
// properties as it found them.

namespace {

bool SamePlace(const ScreenRect& a, const ScreenRect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

std::string Describe(const ScreenRect& r)
{
    return std::to_string(r.width) + "x" + std::to_string(r.height) + "+" + std::to_string(r.x) + "+"
           + std::to_string(r.y);
}

}

class WindowPlacementDisplayTest : public SystemDisplayTest {
protected:
    // The capture window's content area once it has stood still at the
    // expected place, or where it was last seen.
    ScreenRect ContentOnceAt(const ScreenRect& expected, std::chrono::milliseconds timeout = 5s)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        ScreenRect seen = x11->ContentArea(window);
        while (!SamePlace(seen, expected) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(20ms);
            seen = x11->ContentArea(window);
        }
        // A window manager may still move a window that it has just mapped.
        std::this_thread::sleep_for(300ms);
        return x11->ContentArea(window);
    }

    // Moves the capture window as a user does: drags its title bar.
    void DragTitleBar(int dx, int dy)
    {
        const ScreenRect frame = x11->Geometry(x11->Frame(window));
        const ScreenRect inside = x11->Geometry(window);
        const int x = frame.x + frame.width / 2;
        const int y = frame.y + (inside.y - frame.y) / 2;
        RunCommand({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)});
        RunCommand({"xdotool", "mousedown", "1"});
        for (int step = 1; step <= 4; ++step) {
            std::this_thread::sleep_for(50ms);
            RunCommand({"xdotool", "mousemove", "--sync", std::to_string(x + dx * step / 4),
                        std::to_string(y + dy * step / 4)});
        }
        RunCommand({"xdotool", "mouseup", "1"});
    }

    // Waits until the capture window is on the screen again after a capture.
    bool BackOnTheScreen()
    {
        for (int tries = 0; tries < 250 && !x11->Viewable(window); ++tries)
            std::this_thread::sleep_for(20ms);
        return x11->Viewable(window);
    }
};

TEST_F(WindowPlacementDisplayTest, OnABareDisplayWindowsOpenAtTheMarginAndAStepApart)
{
    StoreSettings("screen", Desktop().string() + "/", "JPG", "", "false");
    Start(PH_PROGRAM);
    const auto promotion = x11->WindowsOf(process->Pid(), "Shameless Plug for Tidemarkwriter");
    ASSERT_EQ(promotion.size(), 1u) << "the promotion window opens after the capture window";
    const ScreenRect first = x11->Geometry(window);
    const ScreenRect second = x11->Geometry(promotion.front());
    EXPECT_EQ(first.x, 48);
    EXPECT_EQ(first.y, 48);
    EXPECT_EQ(second.x, 76);
    EXPECT_EQ(second.y, 76);
}

TEST_F(WindowPlacementDisplayTest, UnderOpenboxAMovedCaptureWindowStaysPutThroughEntireScreenAndSectionCaptures)
{
    Openbox openbox(*x11);
    ASSERT_TRUE(openbox.Managing()) << "openbox started";
    const auto dest = Home() / "filed";
    std::filesystem::create_directories(dest);
    StoreSettings("shot", dest.string() + "/", "png", "");
    Start(PH_PROGRAM);
    ASSERT_NE(x11->Frame(window), window) << "openbox framed the capture window";
    EXPECT_EQ(x11->Geometry(window).x, 48) << "openbox keeps the default place";
    EXPECT_EQ(x11->Geometry(window).y, 48);

    ScreenRect moved = content;
    moved.x += 300;
    moved.y += 200;
    DragTitleBar(300, 200);
    content = ContentOnceAt(moved);
    ASSERT_TRUE(SamePlace(content, moved)) << "dragged to " << Describe(content);

    Click("screenBtn");
    Click("captureBtn");
    EXPECT_EQ(WaitForPicture(dest / "shot1.png", "PNG"), "PNG " + std::to_string(x11->Screen().width) + " "
                                                            + std::to_string(x11->Screen().height));
    ASSERT_TRUE(BackOnTheScreen());
    content = ContentOnceAt(moved);
    EXPECT_TRUE(SamePlace(content, moved)) << "after the entire-screen capture the window stands at "
                                           << Describe(content) << ", not " << Describe(moved);

    const ScreenRect before = content;
    Click("sectionBtn");
    Click("captureBtn");
    ASSERT_TRUE(x11->WaitForPointerGrab()) << "the capture tool waits for the drag";
    RunCommand({"xdotool", "mousemove", "--sync", "700", "100", "mousedown", "1", "mousemove", "--sync", "780", "140",
                "mousemove", "--sync", "860", "180", "mouseup", "1"});
    EXPECT_EQ(WaitForPicture(dest / "shot2.png", "PNG"), "PNG 160 80");
    ASSERT_TRUE(BackOnTheScreen());
    content = ContentOnceAt(before);
    EXPECT_TRUE(SamePlace(content, before)) << "after the section capture the window stands at "
                                            << Describe(content) << ", not " << Describe(before);

    Keys("ctrl+q");
    EXPECT_EQ(process->WaitForExit(), 0);
}
