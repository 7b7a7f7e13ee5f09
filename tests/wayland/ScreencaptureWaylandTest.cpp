#include "tests/commands/Commands.h"
#include "tests/support/TempFolder.h"
#include "tests/wayland/VncPointer.h"
#include "tests/wayland/WaylandSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The capture tool in a headless Wayland session, where the picture comes
// from the desktop portal.

namespace {

// The one file where the portal's wlr backend leaves each screenshot.
const fs::path PortalFile = "/tmp/out.png";

class ScreencaptureInWayland : public testing::Test {
protected:
    void StartSession(WaylandSession::Portal portal = WaylandSession::Portal::WithScreenshot)
    {
        m_session = std::make_unique<WaylandSession>(portal);
        ASSERT_EQ(m_session->Problem(), "");
        m_tool = m_session->Install(CommandPath("screencapture")).string();
        m_desktop = m_session->MakeFolder(m_session->Home() / "Desktop");
    }

    WaylandSession& Session() { return *m_session; }
    const std::string& Tool() const { return m_tool; }
    // The extension does not matter: the tool writes PNG.
    fs::path OutputPath() const { return m_desktop / "screen1.jpg"; }
    std::vector<std::string> DesktopFiles() const { return FileNames(m_desktop); }

private:
    std::unique_ptr<WaylandSession> m_session;
    std::string m_tool;
    fs::path m_desktop;
};

void KeepArtifact(const fs::path& picture, const std::string& name)
{
    if (const char* artifacts = std::getenv("PH_ARTIFACTS_DIR"))
        fs::copy_file(picture, fs::path(artifacts) / name, fs::copy_options::overwrite_existing);
}

} // namespace

// The portal's own file, made in /tmp only for the request, goes once the
// picture is filed.
TEST_F(ScreencaptureInWayland, EntireScreenIsTheOutputInItsBackgroundColour)
{
    StartSession();
    const Finished run = Session().Run({ Tool(), "-S", OutputPath().string() });
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    KeepArtifact(OutputPath(), "wayland-screencapture-entire-screen.png");

    EXPECT_EQ(ReadFile(OutputPath()).substr(0, 8), "\x89PNG\r\n\x1a\n");
    const QImage picture(QString::fromStdString(OutputPath().string()));
    ASSERT_EQ(picture.width(), WaylandSession::Width);
    ASSERT_EQ(picture.height(), WaylandSession::Height);
    EXPECT_EQ(PixelsNotOfColour(picture, WaylandSession::Background), 0);
    EXPECT_FALSE(fs::exists(PortalFile)) << "the portal's file was removed";
}

// The desktop's picker (slurp here) takes Escape as the user giving up, and
// the portal answers that the screenshot ended without a picture. The
// picker needs a moment to take the keyboard, so Escape comes after a
// second, and again until the tool ends.
TEST_F(ScreencaptureInWayland, AnInteractivePickCancelledWritesNothing)
{
    StartSession();
    for (const char* option : { "-i", "-iW" }) {
        SCOPED_TRACE(option);
        const auto tool = Session().Start({ Tool(), option, OutputPath().string() });
        for (int tries = 0; tries < 5 && tool->Running(); ++tries)
            Session().Run({ "wtype", "-s", "1000", "-k", "Escape" });
        EXPECT_EQ(tool->Wait(5s), 1);
        EXPECT_EQ(tool->Errors(), "screencapture: cancelled: the desktop portal ended the screenshot without a picture\n");
        EXPECT_EQ(DesktopFiles(), std::vector<std::string> {});
    }
}

// The session's pointer drags out a section in the desktop's picker. The
// picker counts both ends of the drag, so a drag 200 pixels across and 100
// down gives a picture of 201 x 101, and the portal's picture shows the
// pointer where the drag ended: the tip of its arrow in the bottom-right
// corner.
TEST_F(ScreencaptureInWayland, AnInteractivePickOfADraggedSectionIsThatSectionOfTheScreen)
{
    StartSession();
    VncPointer pointer(Session());
    ASSERT_EQ(pointer.Problem(), "");
    const auto tool = Session().Start({ Tool(), "-i", OutputPath().string() });
    ASSERT_TRUE(Eventually([&] { return Session().ShowsPicker(); })) << tool->Errors();
    ASSERT_TRUE(pointer.Drag(100, 100, 300, 200)) << pointer.Problem();
    ASSERT_EQ(tool->Wait(20s), 0) << tool->Errors();
    EXPECT_EQ(tool->Errors(), "");
    KeepArtifact(OutputPath(), "wayland-screencapture-section.png");

    const QImage picture(QString::fromStdString(OutputPath().string()));
    ASSERT_EQ(picture.width(), 201);
    ASSERT_EQ(picture.height(), 101);
    const int pointerTip = 4;
    EXPECT_EQ(PixelsNotOfColour(picture.copy(0, 0, 201, 101 - pointerTip), WaylandSession::Background), 0);
    EXPECT_EQ(PixelsNotOfColour(picture.copy(0, 0, 201 - pointerTip, 101), WaylandSession::Background), 0);
    EXPECT_EQ(DesktopFiles(), std::vector<std::string> { "screen1.jpg" });
    EXPECT_FALSE(fs::exists(PortalFile)) << "the portal's file was removed";
}

// The answer can only come from the portal that was asked; when it quits,
// the tool says so instead of waiting for ever.
TEST_F(ScreencaptureInWayland, APortalThatQuitsBeforeItAnswersEndsThePick)
{
    StartSession();
    const auto tool = Session().Start({ Tool(), "-i", OutputPath().string() });
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(tool->Running()) << tool->Errors();
    Session().EndPortal();
    EXPECT_EQ(tool->Wait(5s), 1);
    EXPECT_EQ(tool->Errors(), "screencapture: cannot capture the screen: the desktop portal quit before it answered\n");
    EXPECT_EQ(DesktopFiles(), std::vector<std::string> {});
}

TEST_F(ScreencaptureInWayland, WithoutAPortalOrItsScreenshotTheCauseIsNamedAndNothingWritten)
{
    const struct {
        WaylandSession::Portal portal;
        const char* error;
    } sessions[] = {
        { WaylandSession::Portal::None,
            "screencapture: cannot capture the screen: no desktop portal on the session bus (org.freedesktop.portal.Desktop); "
            "a Wayland session needs one that offers org.freedesktop.portal.Screenshot\n" },
        { WaylandSession::Portal::WithoutScreenshot,
            "screencapture: cannot capture the screen: the desktop portal has no Screenshot interface "
            "(org.freedesktop.portal.Screenshot)\n" },
    };
    for (const auto& session : sessions) {
        SCOPED_TRACE(session.error);
        StartSession(session.portal);
        const Finished run = Session().Run({ Tool(), "-S", OutputPath().string() });
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.errors, session.error);
        EXPECT_EQ(DesktopFiles(), std::vector<std::string> {});
    }
}

// The file is refused before the portal is asked, so no picture is taken
// either.
TEST_F(ScreencaptureInWayland, AnExistingFileIsNeverReplaced)
{
    StartSession();
    WriteFile(OutputPath(), "earlier capture");
    Session().GiveToUser(OutputPath());
    for (const char* option : { "-S", "-i" }) {
        const Finished run = Session().Run({ Tool(), option, OutputPath().string() });
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.errors, "screencapture: cannot write " + OutputPath().string() + ": File exists\n");
        EXPECT_EQ(ReadFile(OutputPath()), "earlier capture");
        EXPECT_FALSE(fs::exists(PortalFile));
    }
}
