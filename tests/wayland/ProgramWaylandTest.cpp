#include "tests/support/TempFolder.h"
#include "tests/wayland/WaylandSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The program itself in a headless Wayland session, as a native Wayland
// client and as an X11 client of Xwayland: it hides its window, has the
// capture tool take the screen through the portal, and files the picture.

namespace {

constexpr auto Patience = 20s;

// Waits until the test sees that the condition holds.
template <typename Condition>
bool Eventually(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition())
            return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

void KeepArtifact(const QImage& picture, const std::string& name)
{
    if (const char* artifacts = std::getenv("PH_ARTIFACTS_DIR"))
        picture.save(QString::fromStdString((fs::path(artifacts) / name).string()));
}

} // namespace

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

TEST_P(ProgramInWayland, AnEntireScreenCaptureIsTheScreenWithoutTheProgramsWindow)
{
    WaylandSession session(WaylandSession::Portal::WithScreenshot, GetParam());
    ASSERT_EQ(session.Problem(), "");
    const fs::path program = session.Install(PH_BUNDLE) / "bin" / "pixelharvester";
    const fs::path filed = session.MakeFolder(session.Home() / "filed");
    const fs::path settings = session.MakeFolder(session.Home() / ".config") / "com.brindlecrest.pixelharvester.prefs";
    WriteFile(settings, "shot\n" + filed.string() + "/\npng\ntrue\nfalse\n\ntrue\n");
    session.GiveToUser(settings);

    // A keyboard held for the whole test, so that the program has one from
    // its start; the keys below come through keyboards of their own.
    const auto keyboard = session.Start({ "wtype", "-s", "600000" });
    const auto platform = Platform(session);
    ASSERT_FALSE(platform.contains("DISPLAY") && platform.at("DISPLAY").empty()) << "the session offers an X11 display";
    const auto running = session.Start({ program.string() }, platform);
    QImage shown;
    ASSERT_TRUE(Eventually([&] {
        shown = session.Screen();
        return PixelsNotOfColour(shown, WaylandSession::Background) > 0;
    })) << "the capture window shows: " << running->Errors();
    KeepArtifact(shown, "wayland-" + ClientName() + "-program-window.png");

    // From the first control, Capture, to "Capture entire screen", which
    // Space selects; back to Capture, which Space clicks.
    const Finished typed = session.Run({ "wtype", "-s", "200", "-k", "Tab", "-s", "100", "-k", "space", "-s", "100", "-M", "shift",
        "-k", "Tab", "-m", "shift", "-s", "100", "-k", "space" });
    ASSERT_EQ(typed.status, 0) << typed.errors;

    const fs::path capture = filed / "shot1.png";
    ASSERT_TRUE(Eventually([&] { return fs::exists(capture); })) << "no capture filed: " << running->Errors();
    const QImage picture(QString::fromStdString(capture.string()));
    KeepArtifact(picture, "wayland-" + ClientName() + "-program-capture.png");
    ASSERT_EQ(picture.width(), WaylandSession::Width);
    ASSERT_EQ(picture.height(), WaylandSession::Height);
    EXPECT_EQ(PixelsNotOfColour(picture, WaylandSession::Background), 0) << "the capture window is not in the picture";
    EXPECT_TRUE(Eventually([&] { return PixelsNotOfColour(session.Screen(), WaylandSession::Background) > 0; }))
        << "the window is back after the capture";
    EXPECT_TRUE(running->Running()) << running->Errors();
}

INSTANTIATE_TEST_SUITE_P(Clients, ProgramInWayland, testing::Values(WaylandSession::X11::None, WaylandSession::X11::Xwayland),
    [](const testing::TestParamInfo<WaylandSession::X11>& client) {
        return client.param == WaylandSession::X11::None ? "NativeWayland" : "Xwayland";
    });
