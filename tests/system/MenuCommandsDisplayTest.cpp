#include "tests/system/SystemDisplayTest.h"

#include <signal.h>

#include <algorithm>
#include <sstream>

// The menu commands of the real program, chosen with the mouse in the menu
// bars of its windows, typed as shortcuts, and offered from the desktop's
// tray while a timed capture waits; and quitting when the system asks.

namespace {

enum Menu { File, Edit, WindowMenu };

// The rows of the File and Window menus.
constexpr int FileRows = 4;
constexpr int WindowRows = 2;
enum FileRow { Quit, Preferences, FileOpenCaptureWindow, TidemarkwriterInfo };
enum WindowRow { OpenCaptureWindow, AboutPixelharvester };

}

class MenuCommandsDisplayTest : public SystemDisplayTest {
protected:
    // Every window of the program that shows now, menus included.
    std::vector<xcb_window_t> Shown(const std::optional<std::string>& title = std::nullopt)
    {
        return x11->WindowsOf(process->Pid(), title, 0);
    }

    // The first window of the program that was not among those known; none
    // when none came in time.
    xcb_window_t NewWindow(const std::vector<xcb_window_t>& known, const std::optional<std::string>& title)
    {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < deadline) {
            for (xcb_window_t shown : Shown(title)) {
                if (std::find(known.begin(), known.end(), shown) == known.end())
                    return shown;
            }
            std::this_thread::sleep_for(50ms);
        }
        return XCB_WINDOW_NONE;
    }

    // Clicks the title of a menu in a window's menu bar; the menu's own
    // window once it shows.
    xcb_window_t OpenMenu(xcb_window_t of, Menu menu)
    {
        // The middles of "File", "Edit" and "Window" in the bar's font, with
        // room on both sides.
        static constexpr int titleMiddles[] = {20, 56, 104};
        const auto known = Shown();
        const ScreenRect frame = x11->Geometry(of);
        const ScreenRect area = x11->ContentArea(of);
        RunCommand({"xdotool", "mousemove", std::to_string(frame.x + titleMiddles[menu]),
                    std::to_string(frame.y + (area.y - frame.y) / 2), "click", "1"});
        return NewWindow(known, std::nullopt);
    }

    // Clicks a row of an open menu whose rows share its height.
    void ClickRow(xcb_window_t menu, int row, int rows)
    {
        const ScreenRect place = x11->Geometry(menu);
        const int rowHeight = place.height / rows;
        RunCommand({"xdotool", "mousemove", std::to_string(place.x + place.width / 3),
                    std::to_string(place.y + row * rowHeight + rowHeight / 2), "click", "1"});
    }

    // Chooses an item with the mouse from a window's menu bar and returns
    // the window that it brought, of that title.
    xcb_window_t Choose(xcb_window_t of, Menu menu, int row, const std::string& title)
    {
        const auto known = Shown();
        const xcb_window_t opened = OpenMenu(of, menu);
        if (opened == XCB_WINDOW_NONE)
            return XCB_WINDOW_NONE;
        ClickRow(opened, row, menu == File ? FileRows : WindowRows);
        return NewWindow(known, title);
    }

    void Close(xcb_window_t shown)
    {
        x11->RequestClose(shown);
        for (int tries = 0; tries < 200 && x11->Viewable(shown); ++tries)
            std::this_thread::sleep_for(20ms);
    }

    // Keeps a picture of part of the screen in the artefacts folder.
    static void Screenshot(const std::string& name, ScreenRect area)
    {
        const auto shot = ScreenshotPath(name);
        if (!shot)
            return;
        const std::string crop = std::to_string(area.width) + "x" + std::to_string(area.height) + "+"
                                 + std::to_string(area.x) + "+" + std::to_string(area.y);
        EXPECT_EQ(RunCommand({"import", "-window", "root", "-crop", crop, shot->string()}).status, 0) << name;
    }

    static ScreenRect Around(ScreenRect a, ScreenRect b)
    {
        const int left = std::min(a.x, b.x);
        const int top = std::min(a.y, b.y);
        return {left, top, std::max(a.x + a.width, b.x + b.width) - left,
                std::max(a.y + a.height, b.y + b.height) - top};
    }

    // Starts the program with a delay of 30 seconds and a timed capture of
    // the entire screen; returns once the capture window has gone.
    void StartTimedCapture()
    {
        StoreSettings("later", Desktop().string() + "/", "png", "30");
        Start(PH_PROGRAM);
        Click("screenBtn");
        Click("timedCaptureBtn");
        Click("captureBtn");
        for (int tries = 0; tries < 250 && x11->Viewable(window); ++tries)
            std::this_thread::sleep_for(20ms);
    }

    static std::string Prefs()
    {
        std::ifstream file(PrefsPath());
        std::ostringstream content;
        content << file.rdbuf();
        return content.str();
    }
};

TEST_F(MenuCommandsDisplayTest, EveryCommandItemWorksByMouse)
{
    StoreSettings("screen", Desktop().string() + "/", "JPG", "5");
    Start(PH_PROGRAM);

    const auto known = Shown();
    const xcb_window_t fileMenu = OpenMenu(window, File);
    ASSERT_NE(fileMenu, XCB_WINDOW_NONE) << "the File menu opened";
    Screenshot("menu-file.png", Around(x11->Geometry(window), x11->Geometry(fileMenu)));
    ClickRow(fileMenu, Preferences, FileRows);
    const xcb_window_t prefs = NewWindow(known, "Pixelharvester Preferences");
    ASSERT_NE(prefs, XCB_WINDOW_NONE) << "File > Preferences";
    Close(prefs);

    const xcb_window_t about = Choose(window, WindowMenu, AboutPixelharvester, "About Pixelharvester");
    ASSERT_NE(about, XCB_WINDOW_NONE) << "Window > About Pixelharvester";
    Close(about);

    const xcb_window_t ad = Choose(window, File, TidemarkwriterInfo, "Shameless Plug for Tidemarkwriter");
    ASSERT_NE(ad, XCB_WINDOW_NONE) << "File > Tidemarkwriter Info";

    // The capture window closed, the commands are chosen from the promotion
    // window's menu bar, and each brings a fresh capture window.
    for (auto [menu, row] : {std::pair{File, int(FileOpenCaptureWindow)}, std::pair{WindowMenu, int(OpenCaptureWindow)}}) {
        Close(window);
        ASSERT_FALSE(process->WaitForExit(0ms).has_value()) << "the promotion window keeps the program running";
        const xcb_window_t fresh = Choose(ad, menu, row, "Pixelharvester");
        ASSERT_NE(fresh, XCB_WINDOW_NONE) << (menu == File ? "File" : "Window") << " > Open Capture Window";
        EXPECT_NE(fresh, window);
        window = fresh;
    }
    Close(ad);

    const xcb_window_t windowMenu = OpenMenu(window, WindowMenu);
    ASSERT_NE(windowMenu, XCB_WINDOW_NONE) << "the Window menu opened";
    Screenshot("menu-window.png", Around(x11->Geometry(window), x11->Geometry(windowMenu)));
    RunCommand({"xdotool", "key", "Escape"});

    Keys("ctrl+q");
    EXPECT_EQ(process->WaitForExit(), 0);
}

TEST_F(MenuCommandsDisplayTest, WithTheAboutWindowOpenOpenCaptureWindowBringsAFreshCaptureWindow)
{
    StoreSettings("screen", Desktop().string() + "/", "JPG", "5");
    Start(PH_PROGRAM);
    const xcb_window_t about = Choose(window, WindowMenu, AboutPixelharvester, "About Pixelharvester");
    ASSERT_NE(about, XCB_WINDOW_NONE) << "Window > About Pixelharvester";

    Close(window);
    ASSERT_FALSE(process->WaitForExit(0ms).has_value()) << "the about window keeps the program running";
    // Settings changed while the capture window is closed are read when it
    // opens again, and they ask for the promotion window.
    StoreSettings("again", Desktop().string() + "/", "png", "7", "false");
    const auto known = Shown();
    const xcb_window_t fresh = Choose(about, WindowMenu, OpenCaptureWindow, "Pixelharvester");
    ASSERT_NE(fresh, XCB_WINDOW_NONE) << "Window > Open Capture Window in the about window";
    EXPECT_NE(fresh, window);
    EXPECT_NE(NewWindow(known, "Shameless Plug for Tidemarkwriter"), XCB_WINDOW_NONE)
        << "the capture window's Open event ran again";

    SendKeys(fresh, "ctrl+q");
    EXPECT_EQ(process->WaitForExit(), 0);
    EXPECT_EQ(Prefs(), "again\n" + Desktop().string() + "/\npng\ntrue\nfalse\n7\nfalse\n");
}

TEST_F(MenuCommandsDisplayTest, CtrlPAndCtrlOWorkByKeyAlsoWithAMenuOpen)
{
    StoreSettings("screen", Desktop().string() + "/", "JPG", "5");
    Start(PH_PROGRAM);

    auto known = Shown();
    ASSERT_NE(OpenMenu(window, File), XCB_WINDOW_NONE) << "the File menu opened";
    RunCommand({"xdotool", "key", "ctrl+p"});
    const xcb_window_t prefs = NewWindow(known, "Pixelharvester Preferences");
    ASSERT_NE(prefs, XCB_WINDOW_NONE) << "Ctrl+P with the File menu open";
    EXPECT_EQ(Shown("Pixelharvester Preferences").size(), 1u);

    // Ctrl+O is the key of both Open Capture Window items.
    Close(window);
    known = Shown();
    ASSERT_NE(OpenMenu(prefs, WindowMenu), XCB_WINDOW_NONE) << "the Window menu opened";
    RunCommand({"xdotool", "key", "ctrl+o"});
    const xcb_window_t fresh = NewWindow(known, "Pixelharvester");
    ASSERT_NE(fresh, XCB_WINDOW_NONE) << "Ctrl+O with the preferences window's Window menu open";
    EXPECT_TRUE(x11->Viewable(fresh));
    EXPECT_EQ(Shown("Pixelharvester").size(), 1u);

    SendKeys(fresh, "ctrl+q");
    EXPECT_EQ(process->WaitForExit(), 0);
}

TEST_F(MenuCommandsDisplayTest, KillTermQuitsAsFileQuitDoesAndWritesTheSettings)
{
    Start(PH_PROGRAM);
    ASSERT_FALSE(std::filesystem::exists(PrefsPath()));
    ASSERT_EQ(kill(process->Pid(), SIGTERM), 0);
    EXPECT_EQ(process->WaitForExit(), 0);
    EXPECT_EQ(Prefs(), "screen\n" + Desktop().string() + "/\nJPG\ntrue\nfalse\n\nfalse\n");
}

// A timed capture of 30 seconds with a tray host of the test's own.
class TrayDisplayTest : public MenuCommandsDisplayTest {
protected:
    void SetUp() override
    {
        MenuCommandsDisplayTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(x11->SelectionOwner("_NET_SYSTEM_TRAY_S0"), XCB_WINDOW_NONE) << "another tray is running";
    }

    void StartTray()
    {
        tray = std::make_unique<ChildProcess>(
            std::vector<std::string>{"trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24"});
        for (int tries = 0; tries < 500 && x11->SelectionOwner("_NET_SYSTEM_TRAY_S0") == XCB_WINDOW_NONE; ++tries)
            std::this_thread::sleep_for(20ms);
        ASSERT_NE(x11->SelectionOwner("_NET_SYSTEM_TRAY_S0"), XCB_WINDOW_NONE) << "the tray host started";
        const auto panels = x11->WindowsOf(tray->Pid(), "panel");
        ASSERT_EQ(panels.size(), 1u);
        panel = panels.front();
    }

    void TearDown() override
    {
        if (tray) {
            kill(tray->Pid(), SIGTERM);
            tray->WaitForExit();
        }
        MenuCommandsDisplayTest::TearDown();
    }

    // The place of the icon that the tray holds: a window shown inside the
    // panel, of an icon's size.
    std::optional<ScreenRect> Icon()
    {
        std::vector<xcb_window_t> inside = x11->Children(panel);
        while (!inside.empty()) {
            const xcb_window_t next = inside.back();
            inside.pop_back();
            const ScreenRect place = x11->Geometry(next);
            if (x11->Viewable(next) && place.width >= 16 && place.height >= 16)
                return place;
            for (xcb_window_t child : x11->Children(next))
                inside.push_back(child);
        }
        return std::nullopt;
    }

    std::optional<ScreenRect> WaitForIcon(bool present)
    {
        for (int tries = 0; tries < 500; ++tries) {
            auto icon = Icon();
            if (icon.has_value() == present)
                return icon;
            std::this_thread::sleep_for(20ms);
        }
        return Icon();
    }

    // The icon once the tray shows it painted: a tray maps the icon's window
    // as it docks it, a moment before the program has taken it up and
    // answers a click on it.
    std::optional<ScreenRect> WaitForPaintedIcon()
    {
        const auto icon = WaitForIcon(true);
        if (icon && !PaintedOnScreen({0, 0, 0, 0}, *icon))
            return std::nullopt;
        return icon;
    }

    std::unique_ptr<ChildProcess> tray;
    xcb_window_t panel = XCB_WINDOW_NONE;
};

TEST_F(TrayDisplayTest, ATimedCaptureOffersTheMenusInTheTrayAndOpenCaptureWindowBringsTheWindowBack)
{
    ASSERT_NO_FATAL_FAILURE(StartTray());
    StoreSettings("later", Desktop().string() + "/", "png", "30");
    Start(PH_PROGRAM);
    EXPECT_FALSE(Icon().has_value()) << "no icon while the window shows its menu bar";

    Click("screenBtn");
    Click("timedCaptureBtn");
    Click("captureBtn");
    const auto icon = WaitForPaintedIcon();
    ASSERT_TRUE(icon.has_value()) << "the tray offers the menus while the delay runs";
    EXPECT_FALSE(x11->Viewable(window));
    Screenshot("tray-icon.png", Around(*icon, x11->Geometry(panel)));

    // The icon's menu holds File, Edit and Window; Window opens on hovering.
    auto known = Shown();
    RunCommand({"xdotool", "mousemove", std::to_string(icon->x + icon->width / 2),
                std::to_string(icon->y + icon->height / 2), "click", "3"});
    const xcb_window_t menus = NewWindow(known, std::nullopt);
    ASSERT_NE(menus, XCB_WINDOW_NONE) << "a click on the icon opens its menu";
    const ScreenRect menusPlace = x11->Geometry(menus);
    known = Shown();
    RunCommand({"xdotool", "mousemove", std::to_string(menusPlace.x + menusPlace.width / 3),
                std::to_string(menusPlace.y + menusPlace.height * 5 / 6)});
    const xcb_window_t windowMenu = NewWindow(known, std::nullopt);
    ASSERT_NE(windowMenu, XCB_WINDOW_NONE) << "the Window menu opened";
    Screenshot("tray-menu.png", Around(menusPlace, x11->Geometry(windowMenu)));

    const auto chosen = std::chrono::steady_clock::now();
    ClickRow(windowMenu, OpenCaptureWindow, WindowRows);
    for (int tries = 0; tries < 250 && !x11->Viewable(window); ++tries)
        std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(x11->Viewable(window)) << "the same capture window is back";
    EXPECT_LT(std::chrono::steady_clock::now() - chosen, 5s) << "at once, not when the delay is over";
    EXPECT_FALSE(WaitForIcon(false).has_value()) << "the icon goes when a window shows again";
    EXPECT_FALSE(std::filesystem::exists(Desktop() / "later1.png")) << "the capture is still to come";

    // Quitting ends the wait; nobody waits out the 30 seconds.
    Keys("ctrl+q");
    EXPECT_EQ(process->WaitForExit(), 0);
}

TEST_F(TrayDisplayTest, ATrayThatStartsWhileTheDelayRunsGetsTheIcon)
{
    StartTimedCapture();
    ASSERT_FALSE(x11->Viewable(window)) << "the delay runs";

    ASSERT_NO_FATAL_FAILURE(StartTray());
    const auto icon = WaitForPaintedIcon();
    ASSERT_TRUE(icon.has_value()) << "the tray that came got the icon";
    const auto known = Shown();
    RunCommand({"xdotool", "mousemove", std::to_string(icon->x + icon->width / 2),
                std::to_string(icon->y + icon->height / 2), "click", "1"});
    ASSERT_NE(NewWindow(known, std::nullopt), XCB_WINDOW_NONE) << "a click on the icon opens its menu";

    // The menu's keys work while it is open.
    RunCommand({"xdotool", "key", "ctrl+q"});
    EXPECT_EQ(process->WaitForExit(), 0);
}

TEST_F(MenuCommandsDisplayTest, WithoutATrayATimedCaptureShowsNothingAndKillTermStillQuits)
{
    StartTimedCapture();
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(Shown().empty()) << "no window of the program shows";

    ASSERT_EQ(kill(process->Pid(), SIGTERM), 0);
    EXPECT_EQ(process->WaitForExit(), 0);
    EXPECT_EQ(Prefs(), "later\n" + Desktop().string() + "/\npng\ntrue\nfalse\n30\ntrue\n");
}
