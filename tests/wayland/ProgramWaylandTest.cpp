#include "tests/support/TempFolder.h"
#include "tests/wayland/VncPointer.h"
#include "tests/wayland/WaylandSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The program itself in a headless Wayland session, as a native Wayland
// client and as an X11 client of Xwayland: it hides its window, has the
// capture tool take the screen through the portal, and files the picture.

namespace {

// How many pixels of the picture are darker than middle grey.
int DarkPixels(const QImage& picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            count += qGray(picture.pixel(x, y)) < 128;
    }
    return count;
}

void KeepArtifact(const QImage& picture, const std::string& name)
{
    if (const char* artifacts = std::getenv("PH_ARTIFACTS_DIR"))
        picture.save(QString::fromStdString((fs::path(artifacts) / name).string()));
}

// The program with settings that file PNG captures into a folder of their
// own, typed at through the session's virtual keyboards.
class ProgramSession {
public:
    explicit ProgramSession(WaylandSession& session, const std::string& delay)
        : m_session(session)
        , m_filed(session.MakeFolder(session.Home() / "filed"))
    {
        const fs::path settings = session.MakeFolder(session.Home() / ".config") / "com.brindlecrest.pixelharvester.prefs";
        WriteFile(settings, "shot\n" + m_filed.string() + "/\npng\ntrue\nfalse\n" + delay + "\ntrue\n");
        session.GiveToUser(settings);
        // A keyboard held for the whole test, so that the program has one
        // from its start; the keys come through keyboards of their own.
        m_keyboard = session.Start({ "wtype", "-s", "600000" });
    }

    // Starts the program and waits until its capture window shows.
    testing::AssertionResult Start(const std::map<std::string, std::string>& platform, const std::string& artifact)
    {
        const fs::path program = m_session.Install(PH_BUNDLE) / "bin" / "pixelharvester";
        m_program = m_session.Start({ program.string() }, platform);
        QImage shown;
        if (!Eventually([&] {
                shown = m_session.Screen();
                return PixelsNotOfColour(shown, WaylandSession::Background) > 0;
            }))
            return testing::AssertionFailure() << "the capture window does not show: " << m_program->Errors();
        KeepArtifact(shown, artifact);
        return testing::AssertionSuccess();
    }

    // Keys for wtype, after a moment for its keyboard to be taken up.
    testing::AssertionResult Type(std::vector<std::string> keys)
    {
        keys.insert(keys.begin(), { "wtype", "-s", "200" });
        const Finished typed = m_session.Run(keys);
        if (typed.status != 0)
            return testing::AssertionFailure() << "wtype: " << typed.errors;
        return testing::AssertionSuccess();
    }

    // Keys for wtype from a keyboard that stays until the test ends: the
    // desktop's picker fails to start when the seat's keyboard that was used
    // last has gone.
    void TypeKeepingTheKeyboard(std::vector<std::string> keys)
    {
        keys.insert(keys.begin(), { "wtype", "-s", "200" });
        keys.insert(keys.end(), { "-s", "600000" });
        m_typing = m_session.Start(keys);
    }

    fs::path Capture() const { return m_filed / "shot1.png"; }
    ChildProcess& Program() { return *m_program; }

private:
    WaylandSession& m_session;
    fs::path m_filed;
    std::unique_ptr<ChildProcess> m_keyboard;
    std::unique_ptr<ChildProcess> m_typing;
    std::unique_ptr<ChildProcess> m_program;
};

// From the first control, Capture, to "Capture entire screen", which Space
// selects; back to Capture.
const std::vector<std::string> ChooseEntireScreen { "-k", "Tab", "-s", "100", "-k", "space", "-s", "100", "-M", "shift", "-k", "Tab",
    "-m", "shift" };
const std::vector<std::string> Press { "-s", "100", "-k", "space" };
// Back from Capture, past the end of the tab order, to "Timed capture
// after", which Space ticks; then forward to Capture again.
const std::vector<std::string> TickTimedCapture { "-s", "100", "-M", "shift", "-k", "Tab", "-m", "shift", "-s", "100", "-k", "space",
    "-s", "100", "-k", "Tab" };

std::vector<std::string> Keys(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> keys;
    for (const auto& part : parts)
        keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

// The name under which Qt registered the icon with the stand-in watcher:
// its connection's name on the bus; empty when none registered in time.
std::string RegisteredItem(ChildProcess& watcher)
{
    std::string item;
    Eventually([&] {
        const std::string said = watcher.Output();
        const auto at = said.find("registered ");
        item = at == std::string::npos ? "" : said.substr(at + 11, said.find('\n', at) - at - 11);
        return !item.empty();
    });
    return item;
}

// The window of that title that the compositor manages; none when there is
// none.
std::optional<WaylandSession::ManagedWindow> Managed(const WaylandSession& session, const std::string& title)
{
    for (const auto& window : session.Windows()) {
        if (window.title == title)
            return window;
    }
    return std::nullopt;
}

// An item of the tray icon's menu as the panel reads it.
struct MenuRow {
    std::string label;
    std::string shortcut;
    friend bool operator==(const MenuRow&, const MenuRow&) = default;
    friend std::ostream& operator<<(std::ostream& out, const MenuRow& row) { return out << row.label << " " << row.shortcut; }
};

class ProgramInWayland : public testing::TestWithParam<WaylandSession::X11> {
protected:
    static std::string ClientName() { return GetParam() == WaylandSession::X11::None ? "native" : "xwayland"; }

    // How the program is told to run as the client of this session.
    static std::map<std::string, std::string> Platform(const WaylandSession& session)
    {
        if (GetParam() == WaylandSession::X11::None)
            return { { "QT_QPA_PLATFORM", "wayland" } };
        return { { "QT_QPA_PLATFORM", "xcb" }, { "DISPLAY", session.X11Display() } };
    }
};

} // namespace

TEST_P(ProgramInWayland, AnEntireScreenCaptureIsTheScreenWithoutTheProgramsWindow)
{
    WaylandSession session(WaylandSession::Portal::WithScreenshot, GetParam());
    ASSERT_EQ(session.Problem(), "");
    const auto platform = Platform(session);
    ASSERT_FALSE(platform.contains("DISPLAY") && platform.at("DISPLAY").empty()) << "the session offers an X11 display";
    ProgramSession program(session, "");
    ASSERT_TRUE(program.Start(platform, "wayland-" + ClientName() + "-program-window.png"));
    ASSERT_TRUE(program.Type(Keys({ ChooseEntireScreen, Press })));

    ASSERT_TRUE(Eventually([&] { return fs::exists(program.Capture()); })) << "no capture filed: " << program.Program().Errors();
    const QImage picture(QString::fromStdString(program.Capture().string()));
    KeepArtifact(picture, "wayland-" + ClientName() + "-program-capture.png");
    ASSERT_EQ(picture.width(), WaylandSession::Width);
    ASSERT_EQ(picture.height(), WaylandSession::Height);
    EXPECT_EQ(PixelsNotOfColour(picture, WaylandSession::Background), 0) << "the capture window is not in the picture";
    EXPECT_TRUE(Eventually([&] { return PixelsNotOfColour(session.Screen(), WaylandSession::Background) > 0; }))
        << "the window is back after the capture";
    EXPECT_TRUE(program.Program().Running()) << program.Program().Errors();
}

INSTANTIATE_TEST_SUITE_P(Clients, ProgramInWayland, testing::Values(WaylandSession::X11::None, WaylandSession::X11::Xwayland),
    [](const testing::TestParamInfo<WaylandSession::X11>& client) {
        return client.param == WaylandSession::X11::None ? "NativeWayland" : "Xwayland";
    });

// A timed capture in a session whose tray is a stand-in StatusNotifier
// watcher, as a Wayland desktop's is: while the delay runs no window shows,
// and the program offers its tray icon there.
class ProgramInWaylandTray : public testing::Test {
protected:
    // Starts the stand-in watcher with those arguments.
    testing::AssertionResult StartWatcher(std::vector<std::string> arguments = {})
    {
        if (!session.Problem().empty())
            return testing::AssertionFailure() << session.Problem();
        arguments.insert(arguments.begin(), session.Install(PH_STATUS_NOTIFIER_WATCHER).string());
        watcher = session.Start(arguments);
        if (!Eventually([&] { return watcher->Output().find("ready\n") != std::string::npos; }))
            return testing::AssertionFailure() << "the watcher does not start: " << watcher->Errors();
        return testing::AssertionSuccess();
    }

    // Starts the program and a timed capture of that delay, and waits until
    // the capture window has gone from the screen.
    testing::AssertionResult StartTimedCapture(const std::string& delay, const std::string& artifact)
    {
        if (!session.Problem().empty())
            return testing::AssertionFailure() << session.Problem();
        program = std::make_unique<ProgramSession>(session, delay);
        if (auto started = program->Start({ { "QT_QPA_PLATFORM", "wayland" } }, artifact); !started)
            return started;
        if (auto typed = program->Type(Keys({ ChooseEntireScreen, TickTimedCapture, Press })); !typed)
            return typed;
        if (!Eventually([&] { return PixelsNotOfColour(session.Screen(), WaylandSession::Background) == 0; }))
            return testing::AssertionFailure() << "the capture window stays: " << program->Program().Errors();
        return testing::AssertionSuccess();
    }

    std::string Panel() const { return session.Install(PH_STATUS_NOTIFIER_PANEL).string(); }

    WaylandSession session;
    std::unique_ptr<ChildProcess> watcher;
    std::unique_ptr<ProgramSession> program;
};

// The icon leaves the watcher when the capture window is back.
TEST_F(ProgramInWaylandTray, ATimedCaptureOffersTheTrayIconToTheStatusNotifierWatcher)
{
    ASSERT_TRUE(StartWatcher());
    ASSERT_TRUE(StartTimedCapture("2", "wayland-tray-program-window.png"));
    const std::string item = RegisteredItem(*watcher);
    ASSERT_NE(item, "") << "the icon is offered while the delay runs: " << program->Program().Errors();
    EXPECT_FALSE(fs::exists(program->Capture())) << "the delay has not passed yet";

    ASSERT_TRUE(Eventually([&] { return fs::exists(program->Capture()); })) << "no capture filed: " << program->Program().Errors();
    EXPECT_TRUE(Eventually([&] { return watcher->Output().find("gone " + item + "\n") != std::string::npos; }))
        << "the icon goes when the window is back: " << watcher->Output();
    EXPECT_TRUE(program->Program().Running()) << program->Program().Errors();
}

// The tray icon's menu as a panel reads it over the session bus: the menus
// and items of the menu bar, each item's shortcut in the menu's own
// shortcut field; and Quit from it quits.
TEST_F(ProgramInWaylandTray, ThePanelReadsTheMenusWithTheirShortcutsAndQuitFromThemQuits)
{
    ASSERT_TRUE(StartWatcher());
    ASSERT_TRUE(StartTimedCapture("60", "wayland-tray-menu-program-window.png"));
    const std::string item = RegisteredItem(*watcher);
    ASSERT_NE(item, "") << "the icon is offered while the delay runs: " << program->Program().Errors();

    const std::string panel = Panel();
    const Finished layout = session.Run({ panel, "layout", item });
    ASSERT_EQ(layout.status, 0) << layout.errors;
    std::vector<MenuRow> rows;
    std::string quit;
    std::istringstream lines(layout.output);
    for (std::string line; std::getline(lines, line);) {
        const auto label = line.find(" label=");
        const auto shortcut = line.find(" shortcut=");
        ASSERT_TRUE(label != std::string::npos && shortcut != std::string::npos) << line;
        rows.push_back({ line.substr(label + 7, shortcut - label - 7), line.substr(shortcut + 10) });
        if (rows.back().label == "Quit")
            quit = line.substr(line.find(' ') + 1, label - line.find(' ') - 1);
    }
    // The menus' mnemonics are written with "_" on the bus.
    const std::vector<MenuRow> expected {
        { "_File", "" },
        { "Quit", "Control+Q" },
        { "Preferences", "Control+P" },
        { "Open Capture Window", "Control+O" },
        { "Tidemarkwriter Info", "" },
        { "_Edit", "" },
        { "_Undo", "Control+Z" },
        { "", "" },
        { "Cu_t", "Control+X" },
        { "_Copy", "Control+C" },
        { "_Paste", "Control+V" },
        { "Clear", "" },
        { "Window", "" },
        { "Open Capture Window", "Control+O" },
        { "About Pixelharvester", "" },
    };
    EXPECT_EQ(rows, expected) << layout.output;

    const Finished clicked = session.Run({ panel, "click", item, quit });
    ASSERT_EQ(clicked.status, 0) << clicked.errors;
    EXPECT_EQ(program->Program().Wait(), 0) << program->Program().Errors();
    EXPECT_FALSE(fs::exists(program->Capture())) << "Quit does not wait for the delay";
}

// A panel that comes while the delay runs gets the icon: a host that
// registers with the watcher, or a panel whose watcher starts anew, after
// the program found the watcher without a host.
class ProgramInWaylandLateTray : public ProgramInWaylandTray, public testing::WithParamInterface<bool> {
protected:
    static bool NewWatcher() { return GetParam(); }
};

TEST_P(ProgramInWaylandLateTray, APanelThatComesWhileTheDelayRunsGetsTheIcon)
{
    ASSERT_TRUE(StartWatcher({ "--host-later" }));
    ASSERT_TRUE(StartTimedCapture("60", "wayland-late-tray-program-window.png"));
    ASSERT_TRUE(Eventually([&] { return watcher->Output().find("asked for a host\n") != std::string::npos; }))
        << "the program looks for a tray when the delay begins: " << program->Program().Errors();
    EXPECT_EQ(watcher->Output().find("registered"), std::string::npos) << "no icon without a host";

    std::unique_ptr<ChildProcess> host;
    if (NewWatcher()) {
        watcher.reset();
        ASSERT_TRUE(StartWatcher());
    } else {
        host = session.Start({ Panel(), "host" });
        ASSERT_TRUE(Eventually([&] { return host->Output() == "registered\n"; })) << host->Errors();
    }
    EXPECT_NE(RegisteredItem(*watcher), "") << program->Program().Errors();
    EXPECT_EQ(program->Program().Errors().find("QObject::connect"), std::string::npos)
        << "Qt looks for no X11 tray in a Wayland session: " << program->Program().Errors();
}

INSTANTIATE_TEST_SUITE_P(Panels, ProgramInWaylandLateTray, testing::Bool(),
    [](const testing::TestParamInfo<bool>& newWatcher) { return newWatcher.param ? "WatcherStartsAnew" : "HostRegisters"; });

// The program as a native client of a session whose pointer the test
// moves.
class ProgramInWaylandWithPointer : public testing::Test {
protected:
    // Starts the program, keeping the first picture of its window under that
    // name, and connects the pointer.
    testing::AssertionResult Start(const std::string& artifact)
    {
        if (!session.Problem().empty())
            return testing::AssertionFailure() << session.Problem();
        program = std::make_unique<ProgramSession>(session, "");
        if (auto started = program->Start({ { "QT_QPA_PLATFORM", "wayland" } }, artifact); !started)
            return started;
        pointer = std::make_unique<VncPointer>(session);
        if (!pointer->Problem().empty())
            return testing::AssertionFailure() << pointer->Problem();
        return testing::AssertionSuccess();
    }

    WaylandSession session;
    std::unique_ptr<ProgramSession> program;
    std::unique_ptr<VncPointer> pointer;
};

// A section capture with "Add caption after capture" ticked, the program a
// native client of the session: the session's pointer drags the section out
// in the desktop's picker, the program files it and opens the caption
// editor on it, a caption is typed there and Save stamps it into the filed
// section.
TEST_F(ProgramInWaylandWithPointer, ASectionCapturedWithACaptionIsFiledAndStamped)
{
    ASSERT_TRUE(Start("wayland-caption-program-window.png"));

    // While no mode is selected, Tab stops at each of them: from Capture on
    // to "Capture a section of the screen", which Space selects, then to
    // "Add caption after capture", which Space ticks, and on past the timed
    // capture, which the section mode disables, to Capture.
    const std::vector<std::string> ChooseSectionWithCaption { "-k", "Tab", "-s", "100", "-k", "Tab", "-s", "100", "-k", "Tab",
        "-s", "100", "-k", "space", "-s", "100", "-k", "Tab", "-s", "100", "-k", "space", "-s", "100", "-k", "Tab" };
    program->TypeKeepingTheKeyboard(Keys({ ChooseSectionWithCaption, Press }));
    ASSERT_TRUE(Eventually([&] { return session.ShowsPicker(); })) << program->Program().Errors();
    ASSERT_TRUE(pointer->Drag(100, 100, 300, 200)) << pointer->Problem();

    const auto editor = [&] { return Managed(session, "Add A Caption"); };
    ASSERT_TRUE(Eventually([&] {
        const auto shown = editor();
        return shown && shown->focused;
    })) << "the caption editor opens with the focus: "
        << program->Program().Errors();
    const QImage filed(QString::fromStdString(program->Capture().string()));
    ASSERT_EQ(filed.size(), QSize(201, 101)) << "the section is filed before the editor opens";
    EXPECT_EQ(PixelsNotOfColour(filed.copy(0, 0, 201, 90), WaylandSession::Background), 0) << "as it was picked";

    // The field has the focus when the editor opens; Tab goes on to Save.
    ASSERT_TRUE(program->Type({ "Harbour view" }));
    KeepArtifact(session.Screen(), "wayland-caption-editor.png");
    ASSERT_TRUE(program->Type({ "-k", "Tab", "-s", "100", "-k", "space" }));
    ASSERT_TRUE(Eventually([&] { return !editor(); })) << "Save closes the editor: " << program->Program().Errors();

    const QImage picture(QString::fromStdString(program->Capture().string()));
    KeepArtifact(picture, "wayland-caption-saved.png");
    ASSERT_EQ(picture.width(), 201);
    ASSERT_EQ(picture.height(), 101);
    EXPECT_EQ(PixelsNotOfColour(picture.copy(0, 0, 201, 76), WaylandSession::Background), 0) << "the section above the band";
    EXPECT_EQ(PixelsNotOfColour(picture.copy(0, 76, 201, 1), 0x000000), 0) << "the band's rule";
    // The caption, estimated 64 pixels wide, starts at x 68; its letters
    // stand on the baseline, row 94, which only their smoothed edges reach.
    EXPECT_GT(DarkPixels(picture.copy(68, 77, 133, 17)), 40) << "the caption is in the band";
    EXPECT_EQ(DarkPixels(picture.copy(0, 77, 68, 24)), 0) << "left of the caption";
    EXPECT_EQ(DarkPixels(picture.copy(0, 94, 201, 7)), 0) << "below the caption";
    EXPECT_TRUE(program->Program().Running()) << program->Program().Errors();
}

// The caption editor and the preferences window, the program a native
// client of the session: sway floats both at their own size, as it does
// dialogs, where it would stretch a window that the user may resize over a
// tile; both stay resizable, stay on the screen while the capture window
// steps aside for a capture, and stay open when it is closed.
TEST_F(ProgramInWaylandWithPointer, TheEditorAndPreferencesFloatAtTheirOwnSizeAndStayWithoutTheCaptureWindow)
{
    ASSERT_TRUE(Start("wayland-dialogs-program-window.png"));
    const std::string captureTitle = "Pixelharvester";
    const std::string editorTitle = "Add A Caption";
    const std::string prefsTitle = "Pixelharvester Preferences";

    // The capture window's controls are clicked at their designed places in
    // its content area, which lies below its menu bar at the bottom of its
    // surface.
    std::optional<WaylandSession::ManagedWindow> capture;
    ASSERT_TRUE(Eventually([&] { return (capture = Managed(session, captureTitle)).has_value(); }));
    constexpr int CaptureWidth = 245;
    constexpr int CaptureHeight = 353;
    ASSERT_EQ(capture->place.width(), CaptureWidth);
    const int menuBar = capture->place.height() - CaptureHeight;
    ASSERT_GT(menuBar, 0) << "the menu bar lies above the content";
    const auto onScreen = [&](const QRect& control) {
        return control.translated(capture->place.x(), capture->place.y() + menuBar);
    };
    const auto clickCaptureWindow = [&](const QRect& control) {
        const QPoint middle = onScreen(control).center();
        return pointer->Click(middle.x(), middle.y());
    };
    const QRect sectionBtn(20, 92, 210, 20);
    const QRect timedCaptureBtn(21, 179, 135, 20);
    const QRect captionBtn(20, 230, 196, 20);
    const QRect screenBtn(20, 125, 210, 20);
    const QRect captureBtn(76, 286, 93, 20);

    // The program may take up the session's new pointer only after the
    // first click has come. A click on a mode may come again, so it does
    // until the mode shows selected: the section mode greys out "Timed
    // capture after".
    const QImage timedCaptureEnabled = session.Screen().copy(onScreen(timedCaptureBtn));
    ASSERT_TRUE(Eventually([&] {
        return clickCaptureWindow(sectionBtn) && session.Screen().copy(onScreen(timedCaptureBtn)) != timedCaptureEnabled;
    })) << "the section mode is chosen: "
        << pointer->Problem();

    // A captioned section capture opens the editor; Ctrl+P the preferences.
    ASSERT_TRUE(clickCaptureWindow(captionBtn) && clickCaptureWindow(captureBtn)) << pointer->Problem();
    ASSERT_TRUE(Eventually([&] { return session.ShowsPicker(); })) << program->Program().Errors();
    ASSERT_TRUE(pointer->Drag(100, 100, 300, 200)) << pointer->Problem();
    ASSERT_TRUE(Eventually([&] { return Managed(session, editorTitle).has_value(); }))
        << "the caption editor opens: " << program->Program().Errors();
    ASSERT_TRUE(program->Type({ "-M", "ctrl", "-k", "p", "-m", "ctrl" }));
    ASSERT_TRUE(Eventually([&] { return Managed(session, prefsTitle).has_value(); }))
        << "the preferences window opens: " << program->Program().Errors();

    // Both float at their own size: the editor fitted to the 201 x 101
    // section, the preferences window as designed, each with its menu bar.
    const struct {
        const std::string& title;
        QSize size;
    } dialogs[] = {
        { editorTitle, QSize(231, 226 + menuBar) },
        { prefsTitle, QSize(505, 233 + menuBar) },
    };
    for (const auto& dialog : dialogs) {
        std::optional<WaylandSession::ManagedWindow> shown;
        EXPECT_TRUE(Eventually([&] {
            shown = Managed(session, dialog.title);
            return shown && shown->place.size() == dialog.size;
        })) << dialog.title
            << " is " << (shown ? shown->place.width() : 0) << "x" << (shown ? shown->place.height() : 0);
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->floating) << dialog.title;
    }

    // The capture window in the top left corner, the editor in the top
    // right, the preferences window along the bottom edge: each has a strip
    // of the screen to itself.
    ASSERT_EQ(session.SwayCommand("[title=\"^" + captureTitle + "$\"] move absolute position 0 0").status, 0);
    ASSERT_EQ(session.SwayCommand("[title=\"^" + editorTitle + "$\"] move absolute position 400 0").status, 0);
    ASSERT_EQ(session.SwayCommand("[title=\"^" + prefsTitle + "$\"] move absolute position 130 190").status, 0);
    std::optional<WaylandSession::ManagedWindow> editor;
    std::optional<WaylandSession::ManagedWindow> prefs;
    ASSERT_TRUE(Eventually([&] {
        capture = Managed(session, captureTitle);
        editor = Managed(session, editorTitle);
        prefs = Managed(session, prefsTitle);
        return capture && editor && prefs && capture->place.x() < 10 && editor->place.x() >= 400
            && prefs->place.y() >= 190;
    })) << "the windows are moved";
    KeepArtifact(session.Screen(), "wayland-editor-and-preferences.png");
    const QRect captureStrip(capture->place.x(), capture->place.y(), 100, 100);
    const QRect editorStrip(editor->place.x(), editor->place.y(), editor->place.width(), menuBar);
    const QRect prefsStrip(prefs->place.x(), prefs->place.bottom() - 20, prefs->place.width(), 20);
    ASSERT_FALSE(editorStrip.intersects(prefs->place) || editorStrip.intersects(capture->place));
    ASSERT_FALSE(prefsStrip.intersects(editor->place) || prefsStrip.intersects(capture->place));
    ASSERT_FALSE(captureStrip.intersects(editor->place) || captureStrip.intersects(prefs->place));

    // An entire-screen capture, chosen in the capture window brought to the
    // front, takes it off the screen and leaves the two others there.
    ASSERT_EQ(session.SwayCommand("[title=\"^" + captureTitle + "$\"] focus").status, 0);
    ASSERT_TRUE(clickCaptureWindow(screenBtn) && clickCaptureWindow(captureBtn)) << pointer->Problem();
    const fs::path filed = program->Capture().parent_path() / "shot2.png";
    ASSERT_TRUE(Eventually([&] { return fs::exists(filed); })) << "no capture filed: " << program->Program().Errors();
    const QImage picture(QString::fromStdString(filed.string()));
    KeepArtifact(picture, "wayland-dialogs-capture.png");
    ASSERT_EQ(picture.size(), QSize(WaylandSession::Width, WaylandSession::Height));
    EXPECT_EQ(PixelsNotOfColour(picture.copy(captureStrip), WaylandSession::Background), 0) << "the capture window is hidden";
    EXPECT_GT(PixelsNotOfColour(picture.copy(editorStrip), WaylandSession::Background), editorStrip.width() * menuBar / 2)
        << "the editor is not";
    EXPECT_GT(PixelsNotOfColour(picture.copy(prefsStrip), WaylandSession::Background), prefsStrip.width() * 10)
        << "the preferences window is not";
    EXPECT_TRUE(Eventually([&] { return Managed(session, captureTitle).has_value(); })) << "the capture window is back";
    EXPECT_TRUE(Managed(session, editorTitle));
    EXPECT_TRUE(Managed(session, prefsTitle));

    // Both stay resizable: each takes the size that the user gives it.
    for (const auto& dialog : dialogs) {
        const std::string window = "[title=\"^" + dialog.title + "$\"] ";
        ASSERT_EQ(session.SwayCommand(window + "resize grow width 60 px").status, 0);
        ASSERT_EQ(session.SwayCommand(window + "resize grow height 40 px").status, 0);
        std::optional<WaylandSession::ManagedWindow> shown;
        EXPECT_TRUE(Eventually([&] {
            shown = Managed(session, dialog.title);
            return shown && shown->place.size() == dialog.size + QSize(60, 40);
        })) << dialog.title
            << " is " << (shown ? shown->place.width() : 0) << "x" << (shown ? shown->place.height() : 0);
    }

    // Closing the capture window leaves both open.
    ASSERT_EQ(session.SwayCommand("[title=\"^" + captureTitle + "$\"] kill").status, 0);
    EXPECT_TRUE(Eventually([&] { return !Managed(session, captureTitle); })) << "the capture window closes";
    EXPECT_TRUE(Managed(session, editorTitle));
    EXPECT_TRUE(Managed(session, prefsTitle));
    EXPECT_TRUE(program->Program().Running()) << program->Program().Errors();
}
