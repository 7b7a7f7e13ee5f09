#include "tests/system/SystemDisplayTest.h"

// The capture window as a user meets it: its content area has its designed
// size, and clicks at the designed places of its mode buttons and options
// give the states of its rules.

using CaptureWindowDisplayTest = SystemDisplayTest;

TEST_F(CaptureWindowDisplayTest, ClicksOnTheRealWindowGiveTheStatesOfItsRules)
{
    StoreSettings("screen", Desktop().string() + "/", "JPG", "5");
    Start(PH_STATE_PROBE);
    EXPECT_EQ(content.width, 245);
    EXPECT_EQ(content.height, 353);

    ASSERT_TRUE(process->WaitForLine("mode=none caption=enabled,clear timed=enabled,clear")) << process->Transcript();
    const struct {
        const char* click;
        const char* state;
    } steps[] = {
        {"windowBtn", "mode=window caption=enabled,clear timed=disabled,clear"},
        {"captionBtn", "mode=window caption=enabled,ticked timed=disabled,clear"},
        {"screenBtn", "mode=screen caption=disabled,clear timed=enabled,clear"},
        {"timedCaptureBtn", "mode=screen caption=disabled,clear timed=enabled,ticked"},
        {"windowBtn", "mode=window caption=enabled,clear timed=disabled,clear"},
        {"screenBtn", "mode=screen caption=disabled,clear timed=enabled,clear"},
        {"timedCaptureBtn", "mode=screen caption=disabled,clear timed=enabled,ticked"},
        {"timedCaptureBtn", "mode=none caption=disabled,clear timed=enabled,clear"},
        {"sectionBtn", "mode=section caption=enabled,clear timed=disabled,clear"},
    };
    for (const auto& step : steps) {
        Click(step.click);
        EXPECT_TRUE(process->WaitForLine(step.state)) << "after " << step.click << "\n" << process->Transcript();
    }
    Keys("ctrl+q");
    EXPECT_EQ(process->WaitForExit(), 0);
}
