#include "tests/support/TempFolder.h"
#include "tests/wayland/VncPointer.h"
#include "tests/wayland/WaylandSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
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

std::vector<std::string> Keys(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> keys;
    for (const auto& part : parts)
        keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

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

// While a timed capture waits no window shows, and the tray icon offers the
// menus; a Wayland desktop's tray is its StatusNotifier watcher. The icon
// leaves it when the capture window is back.
TEST(ProgramInWaylandTray, ATimedCaptureOffersTheTrayIconToTheStatusNotifierWatcher)
{
    WaylandSession session;
    ASSERT_EQ(session.Problem(), "");
    const auto watcher = session.Start({ session.Install(PH_STATUS_NOTIFIER_WATCHER).string() });
    ASSERT_TRUE(Eventually([&] { return watcher->Output().find("ready\n") != std::string::npos; })) << watcher->Errors();
    ProgramSession program(session, "2");
    ASSERT_TRUE(program.Start({ { "QT_QPA_PLATFORM", "wayland" } }, "wayland-tray-program-window.png"));

    // Back from Capture, past the end of the tab order, to "Timed capture
    // after", which Space ticks; then forward to Capture again.
    const std::vector<std::string> TickTimedCapture { "-s", "100", "-M", "shift", "-k", "Tab", "-m", "shift", "-s", "100", "-k",
        "space", "-s", "100", "-k", "Tab" };
    ASSERT_TRUE(program.Type(Keys({ ChooseEntireScreen, TickTimedCapture, Press })));

    // Qt registers the icon under its connection's name on the bus.
    std::string item;
    EXPECT_TRUE(Eventually([&] {
        const std::string said = watcher->Output();
        const auto at = said.find("registered ");
        item = at == std::string::npos ? "" : said.substr(at + 11, said.find('\n', at) - at - 11);
        return !item.empty();
    })) << "the icon is offered while the delay runs: " << watcher->Output() << program.Program().Errors();
    EXPECT_FALSE(fs::exists(program.Capture())) << "the delay has not passed yet";

    ASSERT_TRUE(Eventually([&] { return fs::exists(program.Capture()); })) << "no capture filed: " << program.Program().Errors();
    EXPECT_TRUE(Eventually([&] { return watcher->Output().find("gone " + item + "\n") != std::string::npos; }))
        << "the icon goes when the window is back: " << watcher->Output();
    EXPECT_TRUE(program.Program().Running()) << program.Program().Errors();
}

// A section capture with "Add caption after capture" ticked, the program a
// native client of the session: the session's pointer drags the section out
// in the desktop's picker, the program files it and opens the caption
// editor on it, a caption is typed there and Save stamps it into the filed
// section.
TEST(ProgramInWaylandCaption, ASectionCapturedWithACaptionIsFiledAndStamped)
{
    WaylandSession session;
    ASSERT_EQ(session.Problem(), "");
    ProgramSession program(session, "");
    ASSERT_TRUE(program.Start({ { "QT_QPA_PLATFORM", "wayland" } }, "wayland-caption-program-window.png"));
    VncPointer pointer(session);
    ASSERT_EQ(pointer.Problem(), "");

    // While no mode is selected, Tab stops at each of them: from Capture on
    // to "Capture a section of the screen", which Space selects, then to
    // "Add caption after capture", which Space ticks, and on past the timed
    // capture, which the section mode disables, to Capture.
    const std::vector<std::string> ChooseSectionWithCaption { "-k", "Tab", "-s", "100", "-k", "Tab", "-s", "100", "-k", "Tab",
        "-s", "100", "-k", "space", "-s", "100", "-k", "Tab", "-s", "100", "-k", "space", "-s", "100", "-k", "Tab" };
    program.TypeKeepingTheKeyboard(Keys({ ChooseSectionWithCaption, Press }));
    ASSERT_TRUE(Eventually([&] { return session.ShowsPicker(); })) << program.Program().Errors();
    ASSERT_TRUE(pointer.Drag(100, 100, 300, 200)) << pointer.Problem();

    const auto editor = [&]() -> std::optional<WaylandSession::ManagedWindow> {
        for (const auto& window : session.Windows()) {
            if (window.title == "Add A Caption")
                return window;
        }
        return std::nullopt;
    };
    ASSERT_TRUE(Eventually([&] {
        const auto shown = editor();
        return shown && shown->focused;
    })) << "the caption editor opens with the focus: "
        << program.Program().Errors();
    const QImage filed(QString::fromStdString(program.Capture().string()));
    ASSERT_EQ(filed.size(), QSize(201, 101)) << "the section is filed before the editor opens";
    EXPECT_EQ(PixelsNotOfColour(filed.copy(0, 0, 201, 90), WaylandSession::Background), 0) << "as it was picked";

    // The field has the focus when the editor opens; Tab goes on to Save.
    ASSERT_TRUE(program.Type({ "Harbour view" }));
    KeepArtifact(session.Screen(), "wayland-caption-editor.png");
    ASSERT_TRUE(program.Type({ "-k", "Tab", "-s", "100", "-k", "space" }));
    ASSERT_TRUE(Eventually([&] { return !editor(); })) << "Save closes the editor: " << program.Program().Errors();

    const QImage picture(QString::fromStdString(program.Capture().string()));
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
    EXPECT_TRUE(program.Program().Running()) << program.Program().Errors();
}
