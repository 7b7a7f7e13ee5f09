/*
 * Checks the capture window as the user meets it: its designed frame, controls and tab order, the
 * menu item accessors, the rules that tie the caption and timed options to the three capture
 * modes, the preferences button and the close box. The fixture starts the application for each
 * test and keeps the window it holds in window. The option-state test instead tears the
 * application down and starts it again for every case, so each series of clicks begins from the
 * designed state.
 */
#include "tests/support/DesignedControls.h"
#include "tests/support/SystemTest.h"

#include "app/MenuBar1.h"
#include "capture/Window1.h"
#include "platform/headless/UserActions.h"
#include "preferences/prefsWin.h"

#include <optional>

class Window1Test : public SystemTest {
protected:
    // The base set-up runs first and the application is started before Window1() is asked for, so
    // window refers to the window of the running application.
    void SetUp() override
    {
        SystemTest::SetUp();
        StartApplication();
        window = Window1();
    }

    // Used by every test here except the option-state test, which fetches a fresh window after
    // each restart.
    Ref<class Window1> window;
};

TEST_F(Window1Test, TheWindowIsBuiltAsDesigned)
{
    EXPECT_EQ(window->Title(), "Pixelharvester");
    EXPECT_EQ(window->Width(), 245);
    EXPECT_EQ(window->Height(), 353);
    EXPECT_FALSE(window->Resizeable());
    EXPECT_TRUE(window->CloseButton());
    EXPECT_FALSE(window->MinimizeButton());
    EXPECT_FALSE(window->MaximizeButton());
    EXPECT_TRUE(window->MenuBarVisible());

    // In creation order, which is the tab order.
    ExpectControlsAsDesigned(*window, {
        {"captureBtn", "PushButton", 76, 286, 93, 20, "Capture", 12},
        {"screenBtn", "RadioButton", 20, 125, 210, 20, "Capture entire screen", 12},
        {"windowBtn", "RadioButton", 20, 60, 210, 20, "Capture a window", 12},
        {"sectionBtn", "RadioButton", 20, 92, 210, 20, "Capture a section of the screen", 12},
        {"Separator1", "Separator", 20, 46, 196, 1, nullptr, 0},
        {"BevelButton1", "BevelButton", 53, 13, 129, 20, "Change Preferences", 12},
        {"captionBtn", "CheckBox", 20, 230, 196, 20, "Add caption after capture", 12},
        {"Separator2", "Separator", 20, 163, 204, 9, nullptr, 0},
        {"StaticText1", "StaticText", 30, 253, 184, 15, "(Window and Section modes only)", 10},
        {"timedCaptureBtn", "CheckBox", 21, 179, 135, 20, "Timed capture after", 12},
        {"StaticText2", "StaticText", 30, 204, 200, 14, "Allows menu capture (Entire screen only)", 10},
        {"Timer1", "Window1.Timer1", 0, 0, 0, 0, nullptr, 0},
        {"delayNum", "StaticText", 160, 178, 62, 20, nullptr, 0},
    });
    // delayNum is designed with no text and a text size of 0, which matches its nullptr text and 0
    // in the table above.
    EXPECT_EQ(window->delayNum()->TextSize(), 0);
    // The designed period is 5000; the capture button tests show that each click on captureBtn
    // sets it again from the delay preference.
    EXPECT_EQ(window->Timer1()->Period(), 5000);
    EXPECT_EQ(window->Timer1()->Index, -2147483648);
    EXPECT_EQ(window->BevelButton1()->Bevel(), 3);
}

TEST_F(Window1Test, TheMenuItemAccessorsFindTheirItemsByName)
{
    // openWin must be the item found under winmenu in the window's own menu bar, and it must
    // differ from FileOpenCaptureWindow, which is another item.
    EXPECT_EQ(window->openWin(), window->MenuBar()->Child("winmenu")->Child("openWin"));
    EXPECT_NE(window->openWin(), window->FileOpenCaptureWindow());
    EXPECT_EQ(window->FileQuit()->Text(), "Quit");
    EXPECT_EQ(window->AppleAboutPixelharvester()->Text(), "About Pixelharvester");
    // UntitledMenu0 is a separator, not a text item.
    EXPECT_TRUE(window->UntitledMenu0()->IsSeparator());
    // Each remaining accessor must find an item; a name that no longer matches the menu bar fails
    // this check.
    for (auto item : {window->winmenu(), window->EditMenu(), window->EditClear(), window->EditPaste(),
                      window->EditCopy(), window->EditCut(), window->EditUndo(), window->FileMenu(),
                      window->FileTidemarkwriterInfo(), window->Preferences()})
        EXPECT_TRUE(item);
}

// The rules that tie the two options to the capture modes, as the user meets
// them: from the designed state, a series of clicks gives a state.
TEST_F(Window1Test, OptionStatesFollowTheModes)
{
    // None means that no mode radio button is selected, which is the designed state.
    enum Mode { None, WindowMode, SectionMode, ScreenMode };
    // The four flags are compared with the Enabled and Value of captionBtn and timedCaptureBtn, in
    // that order.
    struct State {
        Mode mode;
        bool captionEnabled, captionTicked, timedEnabled, timedTicked;
    };
    // Each case has a name for failure messages, the controls to click in order, and the state
    // expected after the last click.
    const struct {
        const char* what;
        std::vector<const char*> clicks;
        State state;
    } cases[] = {
        {"designed", {}, {None, true, false, true, false}},
        {"window mode", {"windowBtn"}, {WindowMode, true, false, false, false}},
        {"section mode keeps a caption tick", {"captionBtn", "sectionBtn"}, {SectionMode, true, true, false, false}},
        {"entire screen clears the caption", {"captionBtn", "screenBtn"}, {ScreenMode, false, false, true, false}},
        {"entire screen keeps a timed tick", {"screenBtn", "timedCaptureBtn"}, {ScreenMode, false, false, true, true}},
        {"window mode clears the timed tick", {"timedCaptureBtn", "windowBtn"}, {WindowMode, true, false, false, false}},
        {"back to entire screen: timed enabled, still clear",
         {"timedCaptureBtn", "windowBtn", "screenBtn"}, {ScreenMode, false, false, true, false}},
        {"section after entire screen: caption enabled, still clear",
         {"captionBtn", "screenBtn", "sectionBtn"}, {SectionMode, true, false, false, false}},
        {"ticking timed with no mode selects entire screen", {"timedCaptureBtn"}, {ScreenMode, true, false, true, true}},
        {"clearing timed again leaves no mode", {"timedCaptureBtn", "timedCaptureBtn"}, {None, true, false, true, false}},
        {"clearing timed in entire-screen mode deselects it",
         {"screenBtn", "timedCaptureBtn", "timedCaptureBtn"}, {None, false, false, true, false}},
        // Selecting entire screen from code raises no event, so a caption
        // tick made before the timed tick stays.
        {"a caption tick survives a timed tick with no mode",
         {"captionBtn", "timedCaptureBtn"}, {ScreenMode, true, true, true, true}},
        {"clicking the selected mode again changes nothing", {"windowBtn", "windowBtn"}, {WindowMode, true, false, false, false}},
        {"a disabled box takes no click", {"screenBtn", "captionBtn"}, {ScreenMode, false, false, true, false}},
    };
    // Finalizing, initializing and starting again discards whatever state the previous case's
    // clicks left, so every case starts from the designed state with an empty click history.
    for (const auto& c : cases) {
        finalize();
        initialize();
        StartApplication();
        auto w = Window1();
        for (const char* control : c.clicks)
            user::Click(w, control);
        // The mode is read from the radio buttons with windowBtn first; the order would only
        // matter if two were set, which the check below reports.
        const Mode mode = w->windowBtn()->Value() ? WindowMode
                          : w->sectionBtn()->Value() ? SectionMode
                          : w->screenBtn()->Value() ? ScreenMode
                                                    : None;
        // Each Value counts as 0 or 1, so the sum is the number of selected mode buttons; 2 or
        // more would mean two modes stand at once.
        const int selected = w->windowBtn()->Value() + w->sectionBtn()->Value() + w->screenBtn()->Value();
        EXPECT_LE(selected, 1) << c.what;
        EXPECT_EQ(mode, c.state.mode) << c.what;
        EXPECT_EQ(w->captionBtn()->Enabled(), c.state.captionEnabled) << c.what;
        EXPECT_EQ(w->captionBtn()->Value(), c.state.captionTicked) << c.what;
        EXPECT_EQ(w->timedCaptureBtn()->Enabled(), c.state.timedEnabled) << c.what;
        EXPECT_EQ(w->timedCaptureBtn()->Value(), c.state.timedTicked) << c.what;
    }
}

TEST_F(Window1Test, ChangePreferencesShowsThePreferencesWindow)
{
    // The first click must open and show the preferences window, found by its registered class
    // name.
    user::Click(window, "BevelButton1");
    auto prefs = GetImplicitWindow(prefsWin::RegisteredClassName);
    ASSERT_TRUE(prefs);
    EXPECT_TRUE(prefs->Visible());
    // A second click must bring back that same instance and not a new one.
    user::Click(window, "BevelButton1");
    EXPECT_EQ(GetImplicitWindow(prefsWin::RegisteredClassName), prefs) << "the same window again";
}

TEST_F(Window1Test, ClosingTheWindowEnablesOpenCaptureWindow)
{
    // With auto quit off, closing the window does not end the application before the menu bar is
    // checked.
    App()->SetAutoQuit(false);
    // openWin is disabled first, so the check below passes only if closing the window enables it
    // again.
    window->openWin()->SetEnabled(false);
    user::CloseBox(window);
    EXPECT_TRUE(MenuBar1()->Lookup("openWin")->Enabled());
    // Once closed, no Window1 is found under its registered class name.
    EXPECT_EQ(GetImplicitWindow(Window1::RegisteredClassName), nullptr);
}
