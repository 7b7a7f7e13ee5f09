#include "tests/support/Pixels.h"
#include "tests/system/SystemDisplayTest.h"

#include <QImage>

#include <functional>
#include <sstream>
#include <utility>

// The preferences window as a user meets it on the real display: opened
// from the capture window, checked as typed into, and saved, after which
// the settings file, the capture window's label, the capture tool's default
// format and the next capture all follow what was saved; and as it looks,
// with a long delay and with the save-as choice greying out its fields.

class PreferencesDisplayTest : public SystemDisplayTest {
protected:
    // Opens the preferences window with "Change Preferences" and finds it.
    void OpenPreferences()
    {
        Click("BevelButton1");
        const auto windows = x11->WindowsOf(process->Pid(), "Pixelharvester Preferences");
        ASSERT_EQ(windows.size(), 1u) << "the preferences window shows";
        prefs = windows.front();
        prefsContent = x11->ContentArea(prefs);
    }

    // Clicks the middle of a control of the preferences window.
    void ClickPreferences(const std::string& control)
    {
        static const std::map<std::string, ScreenRect> designed = {
            {"pngBtn", {135, 110, 103, 20}},    {"nameField", {84, 14, 173, 22}},
            {"PushButton2", {380, 192, 97, 20}}, {"delayField", {58, 150, 31, 22}},
            {"saveAsBox", {16, 192, 241, 21}},
        };
        ClickIn(prefsContent, designed.at(control));
    }

    // The grey level of the darkest pixel that the screen shows inside a
    // field of the preferences window, within its frame: its text.
    int DarkestTextOf(const ScreenRect& field)
    {
        const ScreenRect inside{field.x + FieldFrame, field.y + FieldFrame, field.width - 2 * FieldFrame,
                                field.height - 2 * FieldFrame};
        return DarkestGrey(QImage(QString::fromStdString(ScreenshotOf(prefsContent, inside).string())));
    }

    // Whether the darkest text of a field comes to meet the condition within
    // a few seconds; the last level seen.
    std::pair<bool, int> TextOfComesTo(const ScreenRect& field, const std::function<bool(int)>& condition)
    {
        int darkest = DarkestTextOf(field);
        for (int tries = 0; tries < 100 && !condition(darkest); ++tries) {
            std::this_thread::sleep_for(50ms);
            darkest = DarkestTextOf(field);
        }
        return {condition(darkest), darkest};
    }

    // Replaces a field's text as a user does: a click into it, all of it
    // selected, and the new text typed.
    void Retype(const std::string& field, const std::string& text)
    {
        ClickPreferences(field);
        SendKeys(prefs, "ctrl+a");
        RunCommand({"xdotool", "type", "--delay", "20", text});
    }

    // Whether a window left the screen within a few seconds.
    bool GoneFromScreen(xcb_window_t shown)
    {
        for (int tries = 0; tries < 200 && x11->Viewable(shown); ++tries)
            std::this_thread::sleep_for(20ms);
        return !x11->Viewable(shown);
    }

    // Keeps a picture of the preferences window for people to look at.
    void KeepScreenshot(const std::string& name)
    {
        const char* artifacts = std::getenv("PH_ARTIFACTS_DIR");
        if (!artifacts)
            return;
        RunCommand({"xdotool", "windowraise", std::to_string(prefs)});
        std::this_thread::sleep_for(300ms);
        const std::filesystem::path shot = std::filesystem::path(artifacts) / name;
        std::filesystem::create_directories(shot.parent_path());
        std::filesystem::remove(shot);
        EXPECT_EQ(RunCommand({"import", "-window", std::to_string(prefs), shot.string()}).status, 0);
        const ScreenRect frame = x11->Geometry(prefs);
        EXPECT_EQ(RunCommand({"identify", "-format", "%wx%h", shot.string()}).output,
                  std::to_string(frame.width) + "x" + std::to_string(frame.height) + "\n");
    }

    // Wider than any style's frame around a field's text.
    static constexpr int FieldFrame = 3;

    xcb_window_t prefs = XCB_WINDOW_NONE;
    ScreenRect prefsContent;
};

TEST_F(PreferencesDisplayTest, ALetterIsRefusedAndSavedSettingsReachEverythingThatUsesThem)
{
    const auto dest = Home() / "filed";
    std::filesystem::create_directories(dest);
    StoreSettings("screen", dest.string() + "/", "JPG", "5");
    Start(PH_STATE_PROBE);
    ASSERT_TRUE(process->WaitForLine("delayNum=5 secs.")) << process->Transcript();

    OpenPreferences();
    EXPECT_EQ(prefsContent.width, 505);
    EXPECT_EQ(prefsContent.height, 233);
    ASSERT_TRUE(process->WaitForLine("delayField=5")) << process->Transcript();

    // A letter typed into the delay field brings the message; once it is
    // dismissed, the stored delay is back in the field.
    ClickPreferences("delayField");
    SendKeys(prefs, "x");
    const auto shown = x11->WindowsOf(process->Pid(), "Pixelharvester", 2);
    ASSERT_EQ(shown.size(), 2u) << "the message shows beside the capture window";
    const xcb_window_t message = shown[0] == window ? shown[1] : shown[0];
    EXPECT_TRUE(process->WaitForLine("delayField=5x")) << process->Transcript();
    SendKeys(message, "Return");
    EXPECT_TRUE(process->WaitForLine("delayField=5")) << process->Transcript();
    EXPECT_TRUE(GoneFromScreen(message)) << "the message is dismissed";

    Retype("nameField", "grabbed");
    ClickPreferences("pngBtn");
    Retype("delayField", "3");
    ASSERT_TRUE(process->WaitForLine("delayField=3")) << process->Transcript();
    ClickPreferences("PushButton2");
    EXPECT_TRUE(process->WaitForLine("delayNum=3 sec.")) << process->Transcript();
    EXPECT_TRUE(GoneFromScreen(prefs)) << "Save Settings closes the window";

    std::ifstream file(PrefsPath());
    std::ostringstream stored;
    stored << file.rdbuf();
    EXPECT_EQ(stored.str(), "grabbed\n" + dest.string() + "/\npng\ntrue\nfalse\n3\ntrue\n");
    const CommandResult defaults = RunCommand({PH_DEFAULTS, "read", "com.apple.screencapture", "type"});
    EXPECT_EQ(defaults.status, 0);
    EXPECT_EQ(defaults.output, "png\n");

    const ScreenRect root = x11->Screen();
    Click("screenBtn");
    Click("captureBtn");
    EXPECT_EQ(WaitForPicture(dest / "grabbed1.png", "PNG"),
              "PNG " + std::to_string(root.width) + " " + std::to_string(root.height));

    Keys("ctrl+q");
    EXPECT_EQ(process->WaitForExit(), 0);
}

TEST_F(PreferencesDisplayTest, ALongDelayShowsApartFromItsLabelAndSaveAsGreysOutTheFieldsItMakesIdle)
{
    StoreSettings("screen", (Home() / "filed").string() + "/", "JPG", "888");
    Start(PH_STATE_PROBE);
    OpenPreferences();
    ASSERT_TRUE(process->WaitForLine("delayField=888")) << process->Transcript();
    const ScreenRect nameField{84, 14, 173, 22};
    const ScreenRect destField{128, 53, 278, 22};
    const auto [nameShown, enabledName] = TextOfComesTo(nameField, [](int darkest) { return darkest < 128; });
    const auto [destShown, enabledDest] = TextOfComesTo(destField, [](int darkest) { return darkest < 128; });
    ASSERT_TRUE(nameShown && destShown) << "the fields show their texts: greys " << enabledName << " and "
                                        << enabledDest;
    KeepScreenshot("preferences-window.png");

    // Ticked, "Save-as after capture" disables the fields, which then show
    // their texts as the desktop shows a disabled field's.
    ClickPreferences("saveAsBox");
    const auto [nameGreyed, disabledName] =
        TextOfComesTo(nameField, [&](int darkest) { return darkest >= enabledName + PlainlyLighter; });
    EXPECT_TRUE(nameGreyed) << "nameField's text is grey " << disabledName << " disabled, " << enabledName
                            << " enabled";
    const auto [destGreyed, disabledDest] =
        TextOfComesTo(destField, [&](int darkest) { return darkest >= enabledDest + PlainlyLighter; });
    EXPECT_TRUE(destGreyed) << "destField's text is grey " << disabledDest << " disabled, " << enabledDest
                            << " enabled";
    KeepScreenshot("preferences-window-save-as.png");

    Keys("ctrl+q");
    EXPECT_EQ(process->WaitForExit(), 0);
}
