#include "tests/qt/WindowManager.h"
#include "tests/system/SystemDisplayTest.h"

// Where the program's windows open and stay: at the default places on a
// bare display, and under real window managers of either kind, which stack
// windows or tile them.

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
        Drag(frame.x + frame.width / 2, frame.y + (inside.y - frame.y) / 2, dx, dy);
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

class UnderWindowManager : public WindowPlacementDisplayTest,
                           public testing::WithParamInterface<WindowManager::Kind> { };

INSTANTIATE_TEST_SUITE_P(WindowPlacementDisplayTest, UnderWindowManager,
                         testing::Values(WindowManager::Kind::Openbox, WindowManager::Kind::I3,
                                         WindowManager::Kind::Icewm),
                         WindowManagerName);

TEST_P(UnderWindowManager, AMovedCaptureWindowStaysPutThroughEntireScreenAndSectionCaptures)
{
    WindowManager manager(*x11, GetParam());
    ASSERT_TRUE(manager.Managing()) << "the window manager started";
    const auto dest = Home() / "filed";
    std::filesystem::create_directories(dest);
    StoreSettings("shot", dest.string() + "/", "png", "");
    Start(PH_PROGRAM);
    ASSERT_NE(x11->Frame(window), window) << "the window manager framed the capture window";
    const int menuBar = content.y - x11->Geometry(window).y;
    const ScreenRect placed{48, 48 + menuBar, content.width, content.height};
    content = ContentOnceAt(placed);
    EXPECT_TRUE(SamePlace(content, placed)) << "the window opens at the default place, not at "
                                            << Describe(content);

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

// A capture of the whole screen would make the fitted editor larger than the
// screen. The editor keeps within it instead, showing the top of the
// capture above its field and buttons, which are on the screen and work;
// Save stamps the band into the whole capture.
// The caption editor under the window managers that the program is tried
// with most: one that stacks windows and one that tiles them.
class EditorUnderWindowManager : public UnderWindowManager { };

INSTANTIATE_TEST_SUITE_P(WindowPlacementDisplayTest, EditorUnderWindowManager,
                         testing::Values(WindowManager::Kind::Openbox, WindowManager::Kind::I3), WindowManagerName);

TEST_P(EditorUnderWindowManager, TheEditorOfAScreenSizedCaptureKeepsWithinTheScreen)
{
    x11->PaintRoot(0x3366cc);
    WindowManager manager(*x11, GetParam());
    ASSERT_TRUE(manager.Managing()) << "the window manager started";
    const auto dest = StartFilingPng(PH_PROGRAM);
    Click("windowBtn");
    Click("captionBtn");
    Click("captureBtn");
    ASSERT_TRUE(x11->WaitForPointerGrab()) << "the capture tool waits for the pick";
    // A click on the bare desktop takes the entire screen.
    RunCommand({"xdotool", "mousemove", "--sync", "1000", "800", "click", "1"});
    const auto editors = x11->WindowsOf(process->Pid(), "Add A Caption");
    ASSERT_EQ(editors.size(), 1u) << "the editor opens on the capture";
    const xcb_window_t editor = editors.front();

    // The screen has no panels, so its available area is all of it. The
    // editor leaves 160 columns and 200 rows of it free for where it stands
    // and for its menu bar and the window manager's frame.
    const ScreenRect screen = x11->Screen();
    const auto within = [&](const ScreenRect& r) {
        return r.x >= 0 && r.y >= 0 && r.x + r.width <= screen.width && r.y + r.height <= screen.height;
    };
    const int width = screen.width - 160;
    const int height = screen.height - 200;
    ScreenRect area = ContentNow(editor);
    ScreenRect frame = x11->Geometry(x11->Frame(editor));
    for (int tries = 0; tries < 1000 && !(area.width == width && area.height == height && within(frame)); ++tries) {
        std::this_thread::sleep_for(20ms);
        area = ContentNow(editor);
        frame = x11->Geometry(x11->Frame(editor));
    }
    ASSERT_EQ(area.width, width);
    ASSERT_EQ(area.height, height);
    EXPECT_TRUE(within(frame)) << "the editor stands at " << Describe(frame);

    // The picture shown is cut short where the field, 28 rows high, and the
    // buttons, 35 rows below it, still fit the editor.
    const int shown = height - 125;
    const ScreenRect field{17, shown + 16, width - 30, 28};
    const ScreenRect save{width - 90, shown + 51, 82, 20};
    const ScreenRect cancel{width - 190, shown + 51, 82, 20};
    for (const ScreenRect& control : {field, save, cancel})
        EXPECT_TRUE(within({area.x + control.x, area.y + control.y, control.width, control.height}))
            << Describe(control) << " in the editor at " << Describe(area);

    ClickIn(area, field);
    RunCommand({"xdotool", "type", "--delay", "30", "Whole screen"});
    EXPECT_TRUE(PaintedOnScreen(area, save)) << "the Save button shows";
    KeepScreenshot("root", GetParam() == WindowManager::Kind::Openbox
                               ? "caption-editor-screen-sized.png"
                               : "caption-editor-screen-sized-" + WindowManager::Name(GetParam()) + ".png");
    ClickIn(area, save);
    ASSERT_TRUE(WaitUntilGone("Add A Caption")) << "Save closes the editor";

    const auto file = dest / "shot1.png";
    EXPECT_EQ(WaitForPicture(file, "PNG"), "PNG " + std::to_string(screen.width) + " " + std::to_string(screen.height))
        << "the whole capture";
    // The caption "Whole screen" is estimated 64 pixels wide.
    EXPECT_TRUE(HoldsCaptionBand(file, screen.width, screen.height, "3366CC", (screen.width - 64) / 2));

    Keys("ctrl+q");
    EXPECT_EQ(process->WaitForExit(), 0);
}
