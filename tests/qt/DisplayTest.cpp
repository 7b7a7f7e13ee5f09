#include "tests/qt/DisplaySupport.h"
#include "tests/qt/RepaintingWindow.h"
#include "tests/qt/WindowManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

// The Qt backend and the program on the real X display that the test
// command starts: windows are found and driven with xdotool, and their
// places read from the server.

namespace {

std::string Id(xcb_window_t window)
{
    return std::to_string(window);
}

class DisplayTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X display";
        x11 = std::make_unique<X11Session>();
    }

    // The one shown window of the process with that title.
    xcb_window_t WindowOf(const ChildProcess& process, const std::string& title)
    {
        const auto windows = x11->WindowsOf(process.Pid(), title);
        if (windows.size() != 1)
            throw std::runtime_error("expected one window \"" + title + "\", found "
                                     + std::to_string(windows.size()));
        return windows.front();
    }

    ScreenRect ContentOf(xcb_window_t window) { return x11->ContentArea(window); }

    void ClickAt(int x, int y)
    {
        // The server takes the move before the click; --sync would wait for
        // a move forever when the pointer is already there.
        RunCommand({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
    }

    void Keys(xcb_window_t window, const std::string& keys) { SendKeys(window, keys); }

    std::unique_ptr<X11Session> x11;
};

class ProbeTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        if (IsSkipped())
            return;
        StartProbe();
    }

    void StartProbe()
    {
        probe = std::make_unique<ChildProcess>(std::vector<std::string>{PH_QT_PROBE});
        ASSERT_TRUE(probe->WaitForLine("Window Open")) << probe->Transcript();
        window = WindowOf(*probe, "Probe");
        content = ContentOf(window);
    }

    // Clicks the middle of a control placed at (left, top) with that size.
    void ClickControl(int left, int top, int width, int height)
    {
        ClickAt(content.x + left + width / 2, content.y + top + height / 2);
    }

    // What the probe tells of one Hide: the colours of a spot of its
    // content and of its top edge on the screen before, how Hide's wait for
    // the screen ended, and the colours of the same spots once Hide returned.
    struct HideReport {
        std::string contentBefore;
        std::string edgeBefore;
        std::string wait;
        std::string contentAfter;
        std::string edgeAfter;
    };

    HideReport ClickHide()
    {
        // The content shows red whenever the window is on the screen.
        for (int tries = 0; tries < 500 && x11->ColourAt(content.x + 280, content.y + 190) != 0xff0000; ++tries)
            std::this_thread::sleep_for(20ms);
        ClickControl(160, 100, 100, 24);
        HideReport report;
        while (const auto line = probe->ReadLine(20s)) {
            std::istringstream words(*line);
            std::string first, second;
            words >> first >> second;
            if (first == "before" && second == "Hide")
                words >> report.contentBefore >> report.edgeBefore;
            else if (first == "hide:")
                report.wait = line->substr(6);
            else if (first == "after" && second == "Hide") {
                words >> report.contentAfter >> report.edgeAfter;
                break;
            }
        }
        return report;
    }

    // The window, its frame included, was on the screen before Hide and was
    // gone when Hide returned.
    void ExpectGoneWhenHideReturned(const HideReport& hide)
    {
        EXPECT_EQ(hide.contentBefore, "ff0000") << "the red content was on the screen\n" << probe->Transcript();
        EXPECT_FALSE(hide.contentAfter.empty()) << probe->Transcript();
        EXPECT_NE(hide.contentAfter, "ff0000") << "the screen still showed the content when Hide returned";
        EXPECT_NE(hide.edgeAfter, hide.edgeBefore) << "the screen still showed the window's edge when Hide returned";
    }

    std::unique_ptr<ChildProcess> probe;
    xcb_window_t window = XCB_WINDOW_NONE;
    ScreenRect content;
};

TEST_F(ProbeTest, TheContentAreaHasTheDesignedSizeAndClicksAtDesignedPlacesReachTheirControls)
{
    EXPECT_EQ(content.width, 300);
    EXPECT_EQ(content.height, 200);

    ClickControl(40, 20, 100, 24);
    EXPECT_TRUE(probe->WaitForLine("okBtn Action")) << probe->Transcript();
    // The middle of the radio button lies past its caption: the whole
    // designed area takes the click.
    ClickControl(40, 60, 120, 20);
    EXPECT_TRUE(probe->WaitForLine("oneBtn Action selected")) << probe->Transcript();

    ClickControl(40, 150, 200, 24);
    RunCommand({"xdotool", "type", "ab"});
    EXPECT_TRUE(probe->WaitForLine("field SelChange a")) << probe->Transcript();
    EXPECT_TRUE(probe->WaitForLine("field SelChange ab")) << probe->Transcript();
}

TEST_F(ProbeTest, AMessageBoxShowsAndReturnDismissesIt)
{
    ClickControl(40, 100, 100, 24);
    ASSERT_TRUE(probe->WaitForLine("MsgBox shown")) << probe->Transcript();
    const xcb_window_t box = WindowOf(*probe, "Pixelharvester");
    EXPECT_NE(box, window);
    Keys(box, "Return");
    EXPECT_TRUE(probe->WaitForLine("MsgBox dismissed")) << probe->Transcript();
}

// The tests find a program's windows by its process: another program's
// window of the same title, or of any title, is not among them.
TEST_F(ProbeTest, TheWindowsOfAProcessAreItsOwnOnly)
{
    const ChildProcess other({PH_QT_PROBE});
    const auto others = x11->WindowsOf(other.Pid(), "Probe");
    ASSERT_EQ(others.size(), 1u) << "the other probe's window shows";
    ASSERT_NE(others.front(), window);

    EXPECT_EQ(x11->WindowsOf(probe->Pid(), "Probe"), std::vector<xcb_window_t>{window});
    EXPECT_EQ(x11->WindowsOf(probe->Pid(), std::nullopt), std::vector<xcb_window_t>{window});
    EXPECT_EQ(x11->WindowsOf(other.Pid(), std::nullopt), others);
}

TEST_F(ProbeTest, HideReturnsWithTheWindowOffTheScreen)
{
    const HideReport hide = ClickHide();
    ExpectGoneWhenHideReturned(hide);
    EXPECT_NE(hide.wait.find("settled"), std::string::npos) << "nothing else draws on this screen: " << hide.wait;
}

// Hide under a window manager while a window of the test's own repaints
// without pause. Where it repaints elsewhere on the screen, Hide does not
// wait for it; where it repaints the place that the probe's window leaves,
// Hide waits for the place up to its ceiling. Either way the probe's window
// is off the screen when Hide returns.
class ProbeUnderOpenboxTest : public ProbeTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        if (IsSkipped())
            return;
        openbox = std::make_unique<WindowManager>(*x11, WindowManager::Kind::Openbox);
        ASSERT_TRUE(openbox->Managing()) << "openbox started";
    }

    // How Hide's waits ended, three times over; the window is off the
    // screen each time Hide returns.
    std::vector<std::string> HideThreeTimes()
    {
        std::vector<std::string> waits;
        for (int round = 0; round < 3; ++round) {
            const HideReport hide = ClickHide();
            ExpectGoneWhenHideReturned(hide);
            waits.push_back(hide.wait);
        }
        return waits;
    }

    static bool AnyWait(const std::vector<std::string>& waits, const std::string& ending)
    {
        return std::any_of(waits.begin(), waits.end(),
                           [&](const std::string& wait) { return wait.find(ending) != std::string::npos; });
    }

    std::unique_ptr<WindowManager> openbox;
};

TEST_F(ProbeUnderOpenboxTest, AWindowRepaintingElsewhereDoesNotHoldHideUp)
{
    const ScreenRect screen = x11->Screen();
    const RepaintingWindow elsewhere({screen.width - 260, screen.height - 200, 200, 150}, 0x00cc44, 0xffcc00);
    ASSERT_TRUE(elsewhere.Repainting());
    StartProbe();
    const auto waits = HideThreeTimes();
    EXPECT_TRUE(AnyWait(waits, "settled")) << probe->Transcript();
}

TEST_F(ProbeUnderOpenboxTest, AWindowRepaintingWhereTheWindowStoodKeepsHideWaitingToItsCeiling)
{
    // The probe's window opens over it, at the default place.
    const RepaintingWindow beneath({20, 20, 420, 340}, 0x00cc44, 0xffcc00);
    ASSERT_TRUE(beneath.Repainting());
    StartProbe();
    const auto waits = HideThreeTimes();
    EXPECT_TRUE(AnyWait(waits, "still being drawn")) << probe->Transcript();
}

TEST_F(ProbeTest, QuitByItsShortcutRaisesTheApplicationsCloseAndExitsCleanly)
{
    Keys(window, "ctrl+q");
    EXPECT_TRUE(probe->WaitForLine("App Close")) << probe->Transcript();
    EXPECT_EQ(probe->WaitForExit(), 0);
}

TEST_F(ProbeTest, EachKeyRunsItsCommandOnceAlsoWithAMenuOpen)
{
    // With no menu open, with the File menu open (which holds both keys),
    // and with the Window menu open (which holds only the shared one).
    for (const char* menu : {"", "alt+f", "alt+w"}) {
        if (*menu) {
            Keys(window, menu);
            ASSERT_EQ(x11->WindowsOf(probe->Pid(), std::nullopt, 2).size(), 2u) << menu << " opened a menu";
        }
        RunCommand({"xdotool", "key", "ctrl+o", "ctrl+p"});
        EXPECT_TRUE(probe->WaitForLine("first Action")) << menu << probe->Transcript();
        EXPECT_TRUE(probe->WaitForLine("third Action")) << menu << probe->Transcript();
        if (*menu)
            RunCommand({"xdotool", "key", "Escape"});
    }
    Keys(window, "ctrl+q");
    EXPECT_TRUE(probe->WaitForLine("App Close")) << probe->Transcript();
    EXPECT_EQ(probe->WaitForExit(), 0);
    // Each command reported before the next key's, and nothing twice:
    // a second run of either would stand between them.
    std::string expected = "  Window Open\n";
    for (int round = 0; round < 3; ++round)
        expected += "  first Action\n  third Action\n";
    EXPECT_EQ(probe->Transcript(), expected + "  App Close\n");
}

// The program itself, with the test's own fresh HOME.
class ProgramTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        if (IsSkipped())
            return;
        // Stored settings that keep the promotion window closed, so that the
        // capture window is the program's one window, with a delay of 5
        // seconds beside its timed-capture box.
        const std::filesystem::path config = std::getenv("XDG_CONFIG_HOME");
        std::filesystem::create_directories(config);
        std::ofstream(config / "com.brindlecrest.pixelharvester.prefs") << "screen\n\nJPG\ntrue\nfalse\n5\ntrue\n";
        program = std::make_unique<ChildProcess>(std::vector<std::string>{PH_PROGRAM});
        window = WindowOf(*program, "Pixelharvester");
    }

    std::unique_ptr<ChildProcess> program;
    xcb_window_t window = XCB_WINDOW_NONE;
};

TEST_F(ProgramTest, ShowsTheCaptureWindowWithItsMenuBarAndQuitsByCtrlQ)
{
    const ScreenRect frame = x11->Geometry(window);
    const ScreenRect content = ContentOf(window);
    EXPECT_EQ(content.width, 245);
    EXPECT_EQ(content.height, 353);
    EXPECT_GT(content.y, frame.y) << "the menu bar lies above the content area";

    if (const char* artifacts = std::getenv("PH_ARTIFACTS_DIR")) {
        // Another window of the program may lie over it; raised, it shows
        // whole once it has repainted.
        RunCommand({"xdotool", "windowraise", Id(window)});
        std::this_thread::sleep_for(300ms);
        const std::filesystem::path shot = std::filesystem::path(artifacts) / "capture-window.png";
        std::filesystem::create_directories(shot.parent_path());
        std::filesystem::remove(shot);
        EXPECT_EQ(RunCommand({"import", "-window", Id(window), shot.string()}).status, 0);
        const CommandResult size = RunCommand({"identify", "-format", "%wx%h", shot.string()});
        EXPECT_EQ(size.output, std::to_string(frame.width) + "x" + std::to_string(frame.height) + "\n");
    }

    Keys(window, "ctrl+q");
    EXPECT_EQ(program->WaitForExit(), 0);
}

TEST_F(ProgramTest, QuitsFromTheFileMenu)
{
    // Alt+F opens the File menu on its first item, Quit; the menu is a
    // window of its own.
    Keys(window, "alt+f");
    ASSERT_EQ(x11->WindowsOf(program->Pid(), std::nullopt, 2).size(), 2u) << "the File menu opened";
    RunCommand({"xdotool", "key", "Return"});
    EXPECT_EQ(program->WaitForExit(), 0);
}

TEST_F(ProgramTest, QuitsWhenItsLastWindowIsClosed)
{
    for (xcb_window_t shown : x11->WindowsOf(program->Pid(), std::nullopt)) {
        ASSERT_FALSE(program->WaitForExit(0ms).has_value()) << "quit before its last window closed";
        x11->RequestClose(shown);
        std::this_thread::sleep_for(200ms);
    }
    EXPECT_EQ(program->WaitForExit(), 0);
}

}
