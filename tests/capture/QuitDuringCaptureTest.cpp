#include "tests/support/CaptureTest.h"

#include "caption/captionWindow.h"
#include "platform/runtime/QuitSignals.h"

namespace fs = std::filesystem;

// The system asks the program to quit while the capture tool waits for a
// pick that nobody makes: the stand-in tool, having written its picture or
// not, sends this process SIGTERM and waits for half a minute. The tool is
// ended at once; what it wrote is filed, and a capture that the quit ended
// is not spoken of. The quit itself comes when the event loop delivers it.
class QuitDuringCaptureTest : public CaptureTest {
protected:
    void SetUp() override
    {
        CaptureTest::SetUp();
        setenv("PH_TEST_QUIT_PID", std::to_string(getpid()).c_str(), 1);
        RenewQuitSignals();
    }

    void TearDown() override
    {
        unsetenv("PH_TEST_QUIT_PID");
        m_quitSignals.reset();
        CaptureTest::TearDown();
    }

    // The first quit signal gives the signals their default action back:
    // each capture that sends one needs a fresh watch.
    void RenewQuitSignals()
    {
        m_quitSignals.reset();
        m_quitSignals = std::make_unique<QuitSignals>();
    }

    void DeliverQuit() { m_quitSignals->Deliver(); }

    static bool ToolWaitedOut() { return fs::exists(Home() / "tool-waited-out"); }

private:
    std::unique_ptr<QuitSignals> m_quitSignals;
};

TEST_F(QuitDuringCaptureTest, WhatTheToolWroteIsFiledAndTheProgramThenQuitsWritingTheSettings)
{
    const auto dest = UseDestination();
    Click({"windowBtn", "captureBtn"});
    EXPECT_FALSE(ToolWaitedOut());
    EXPECT_EQ(FormatOfFile(dest / "screen1.JPG"), "JPEG");
    EXPECT_TRUE(fs::is_empty(Desktop()));
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(Backend().QuitRequested()) << "the click ran to its end first";

    DeliverQuit();
    EXPECT_TRUE(Backend().QuitRequested());
    EXPECT_EQ(ReadPrefs(), "screen\n" + dest.string() + "/\nJPG\ntrue\nfalse\n\ntrue\n");
}

TEST_F(QuitDuringCaptureTest, ACaptureThatTheQuitEndedIsNotSpokenOf)
{
    CaptureWillWrite("none");
    const struct {
        const char* mode;
        bool caption;
        const char* saveAs;
    } cases[] = {
        {"windowBtn", true, "false"},
        {"sectionBtn", true, "true"},
        {"screenBtn", false, "false"},
        {"screenBtn", false, "true"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " saveAs " + c.saveAs + (c.caption ? " caption" : ""));
        RenewQuitSignals();
        App()->saveAs = c.saveAs;
        Click({c.mode});
        if (window->captionBtn()->Value() != c.caption)
            Click({"captionBtn"});
        Click({"captureBtn"});
        EXPECT_FALSE(ToolWaitedOut());
        EXPECT_TRUE(Messages().empty());
        EXPECT_TRUE(window->Visible());
        EXPECT_EQ(GetImplicitWindow(captionWindow::RegisteredClassName), nullptr);
    }
    EXPECT_EQ(Commands().size(), 4u);
    EXPECT_EQ(App()->Num, 5) << "every click still counts";
    EXPECT_TRUE(fs::is_empty(Desktop()));
}

TEST_F(QuitDuringCaptureTest, ATimedCaptureThatTheQuitEndedIsNotSpokenOf)
{
    CaptureWillWrite("none");
    App()->currentDelayTime = "5";
    Click({"screenBtn", "timedCaptureBtn", "captureBtn"});
    Backend().Advance(5000);
    EXPECT_EQ(Commands().size(), 1u);
    EXPECT_FALSE(ToolWaitedOut());
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(window->Visible());
    EXPECT_FALSE(window->Timer1()->Running());
}
