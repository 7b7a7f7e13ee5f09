/*
 * Tests the five menu commands against the commands table. It checks that their handlers are
 * registered in table order at the end of App's class table, that each shows its window and
 * returns false, and that choosing or typing them reaches the handlers. Further tests cover
 * reopening the capture window after a close, commands chosen during a timed capture, when the
 * menus are offered elsewhere, the preferences window staying single, and quitting by signal,
 * which writes the settings.
 */
#include "tests/support/CaptureTest.h"

#include "app/MenuBar1.h"
#include "info/aboutWin.h"
#include "info/adWindow.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/QuitSignals.h"
#include "preferences/prefsWin.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// The five commands in the order of their registration, with the window
// each shows.
const struct Command {
    // Name of the menu item, as Lookup and ChooseMenuItem take it.
    const char* item;
    // Method name expected in App's class table, at the same position counted after Event_Close.
    const char* handler;
    // Registered class name of the window the command shows; openWin and FileOpenCaptureWindow
    // both show Window1.
    const char* window;
} commands[] = {
    {"openWin", "openWin_Action", Window1::RegisteredClassName},
    {"AppleAboutPixelharvester", "AppleAboutPixelharvester_Action", aboutWin::RegisteredClassName},
    {"Preferences", "Preferences_Action", prefsWin::RegisteredClassName},
    {"FileOpenCaptureWindow", "FileOpenCaptureWindow_Action", Window1::RegisteredClassName},
    {"FileTidemarkwriterInfo", "FileTidemarkwriterInfo_Action", adWindow::RegisteredClassName},
};

bool Open(const char* registeredName)
{
    // A window counts as open while the runtime still has an instance under that registered name;
    // the reopening test expects a closed window to drop out.
    return GetImplicitWindow(registeredName) != nullptr;
}

}

// The menu commands of the program as started: the capture window open with
// its stored settings, the promotion window closed.
class MenuCommandsTest : public CaptureTest {
protected:
    // Finds the handler by item name in the application's registered list; a missing item throws
    // logic_error, so the failure names the item instead of dereferencing end().
    static const Delegate& HandlerOf(const std::string& item)
    {
        const auto& handlers = App()->MenuHandlers();
        auto found = std::find_if(handlers.begin(), handlers.end(),
                                  [&](const Application::MenuHandler& h) { return h.itemName == item; });
        if (found == handlers.end())
            throw std::logic_error("no handler for " + item);
        return found->handler;
    }
};

TEST_F(MenuCommandsTest, HandlersAreRegisteredInTheTablesOrderWithTheCommandSignature)
{
    const auto& handlers = App()->MenuHandlers();
    ASSERT_EQ(handlers.size(), std::size(commands));
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        EXPECT_EQ(handlers[i].itemName, commands[i].item);
        // Each handler takes no arguments and returns Boolean.
        EXPECT_EQ(handlers[i].handler.Signature(), "(  ) as Boolean") << commands[i].item;
    }

    const auto& methods = ClassTable::Lookup("App")->methods;
    auto close = std::find(methods.begin(), methods.end(), "Event_Close");
    // The distance from Event_Close to end() is the five handlers plus Event_Close itself, so 5 +
    // 1 = 6 shows the handlers are the last entries.
    ASSERT_EQ(methods.end() - close, static_cast<long>(std::size(commands)) + 1)
        << "the handlers are the last of the class table";
    for (const Command& command : commands)
        EXPECT_EQ(*++close, command.handler);
}

TEST_F(MenuCommandsTest, EachHandlerShowsItsWindowAndReturnsFalse)
{
    for (const Command& command : commands) {
        // Each round starts with the capture window hidden and any other target window closed, so
        // a visible window afterwards can only come from the handler.
        Window1()->Hide();
        // Window1 is only hidden, never closed, because the program quits with its last window.
        if (auto shown = GetImplicitWindow(command.window); shown && shown != Window1())
            shown->Close();
        // InvokeCommand runs the handler with no arguments; every one of the five is expected to
        // return false.
        EXPECT_FALSE(HandlerOf(command.item).InvokeCommand()) << command.item;
        auto window = GetImplicitWindow(command.window);
        ASSERT_TRUE(window) << command.item;
        EXPECT_TRUE(window->Visible()) << command.item;
    }
}

TEST_F(MenuCommandsTest, TheCommandItemsAreEnabledAndChosenOrTypedRunTheirHandlers)
{
    for (const Command& command : commands)
        EXPECT_TRUE(MenuBar1()->Lookup(command.item)->Enabled()) << command.item;

    window->Hide();
    // Typing Cmd+O must be taken by a menu item and bring the hidden capture window back.
    EXPECT_TRUE(user::TypeShortcut("Cmd+O"));
    EXPECT_TRUE(window->Visible());
    EXPECT_TRUE(user::TypeShortcut("Cmd+P"));
    EXPECT_TRUE(Open(prefsWin::RegisteredClassName));
    // This item has no shortcut, so it is chosen from the menu.
    user::ChooseMenuItem("FileTidemarkwriterInfo");
    EXPECT_TRUE(Open(adWindow::RegisteredClassName));
}

TEST_F(MenuCommandsTest, OpenCaptureWindowWhileItIsOpenShowsTheSameWindowWithoutAnotherOpen)
{
    // The window's Open event sets Num to 1 and rereads fileName, so these values surviving shows
    // that Open did not run again.
    App()->Num = 7;
    App()->fileName = "unsaved";
    for (const char* item : {"openWin", "FileOpenCaptureWindow"}) {
        user::ChooseMenuItem(item);
        EXPECT_EQ(Window1(), window) << item;
        EXPECT_EQ(App()->Num, 7) << item << ": the Open event did not run again";
        EXPECT_EQ(App()->fileName, "unsaved") << item;
    }
    // Only the one capture window exists, so neither command built a second.
    EXPECT_EQ(RuntimeWindows().size(), 1u);
}

TEST_F(MenuCommandsTest, OpenCaptureWindowAfterACloseBuildsAFreshWindowAndRunsOpenAgain)
{
    for (const char* item : {"openWin", "FileOpenCaptureWindow"}) {
        // The program quits with its last window, so another window's menu
        // bar is where the command is chosen.
        user::ChooseMenuItem("Preferences");
        // The old window is kept to show that the command builds a new object rather than reusing
        // it.
        auto closed = Window1();
        // 9 differs from the 1 that the Open event sets, so a fresh Open shows in Num.
        App()->Num = 9;
        user::CloseBox(closed);
        // The closed window must be gone and the program still running, held open by the
        // preferences window.
        ASSERT_FALSE(Open(Window1::RegisteredClassName));
        ASSERT_FALSE(RuntimeQuitting());
        EXPECT_TRUE(MenuBar1()->Lookup(item)->Enabled()) << item;
        // Seven lines in savePrefs order: file name, destination folder, file type, suffix,
        // save-as, delay and dontShowAd; the fresh window's Open must pick them up, as "again", "4
        // secs." and the promotion window show below.
        WritePrefs("again\n" + Desktop().string() + "/\npng\ntrue\nfalse\n4\nfalse\n");

        user::ChooseMenuItem(item);
        auto fresh = Window1();
        EXPECT_NE(fresh, closed) << item;
        EXPECT_TRUE(fresh->Visible()) << item;
        EXPECT_EQ(App()->Num, 1) << item;
        EXPECT_EQ(App()->fileName, "again") << item << ": the settings were read again";
        EXPECT_EQ(fresh->delayNum()->Text(), "4 secs.") << item;
        EXPECT_TRUE(Open(adWindow::RegisteredClassName)) << item << ": dontShowAd holds \"false\"";
        // Closed so that the next round starts from the same state.
        adWindow()->Close();
    }
}

TEST_F(MenuCommandsTest, DuringATimedCaptureTheWindowShowsAtOnceAndTheCaptureStillComes)
{
    // A 30-second delay: 10 seconds pass before the command and 20 after, so the capture falls due
    // exactly at the second Advance.
    App()->currentDelayTime = "30";
    const auto dest = UseDestination();
    // Screen, timed and capture start a timed screen capture, which hides the capture window while
    // the delay runs.
    Click({"screenBtn", "timedCaptureBtn", "captureBtn"});
    ASSERT_FALSE(window->Visible());
    // The due time is kept to check later that the menu command did not restart the timer.
    const auto due = window->Timer1()->DueMs();
    ASSERT_TRUE(due.has_value());
    EXPECT_TRUE(RuntimeMenusOfferedElsewhere()) << "no window shows the menu bar while the delay runs";

    Backend().Advance(10'000);
    user::ChooseMenuItem("FileOpenCaptureWindow");
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(Window1(), window);
    EXPECT_EQ(window->Timer1()->DueMs(), due) << "the command leaves the timer alone";
    EXPECT_FALSE(RuntimeMenusOfferedElsewhere());
    // No capture command has run yet; it comes only when the timer fires.
    EXPECT_TRUE(Commands().empty());

    Backend().Advance(20'000);
    // The capture still runs at the original due time, even though the window was shown in
    // between.
    EXPECT_EQ(Commands(), std::vector<std::string>{"screencapture -S ~/Desktop/'screen1.JPG'"});
    EXPECT_EQ(FormatOfFile(dest / "screen1.JPG"), "JPEG");
    EXPECT_FALSE(window->Timer1()->Running());
    // Menus were offered elsewhere once when the window hid and withdrawn once when the command
    // showed it; the end of the capture adds nothing.
    EXPECT_EQ(Backend().MenuOffers(), (std::vector<bool>{true, false}));
}

TEST_F(MenuCommandsTest, WithThePromotionWindowMinimisedATimedCaptureOffersTheMenusElsewhere)
{
    App()->currentDelayTime = "30";
    auto ad = adWindow();
    // Minimised before the capture, so once the capture window hides, no visible window with a
    // menu bar remains.
    user::Minimize(ad);
    EXPECT_TRUE(Backend().MenuOffers().empty()) << "the capture window still shows";
    Click({"screenBtn", "timedCaptureBtn", "captureBtn"});
    EXPECT_TRUE(RuntimeMenusOfferedElsewhere()) << "a minimised window shows no menu bar";

    user::Restore(ad);
    EXPECT_FALSE(RuntimeMenusOfferedElsewhere());
    user::Minimize(ad);
    user::ChooseMenuItem("FileTidemarkwriterInfo");
    EXPECT_FALSE(ad->Minimized()) << "showing it restores it";
    // Four changes: offered at the capture, withdrawn at the restore, offered at the second
    // minimise and withdrawn when the command restored the window.
    EXPECT_EQ(Backend().MenuOffers(), (std::vector<bool>{true, false, true, false}));
}

TEST_F(MenuCommandsTest, TheShortCapturesOfferNoMenusElsewhereEvenWhileATimedOneWaits)
{
    App()->currentDelayTime = "30";
    Click({"screenBtn", "timedCaptureBtn", "captureBtn"});
    user::ChooseMenuItem("openWin");
    ASSERT_EQ(Backend().MenuOffers(), (std::vector<bool>{true, false}));

    // A section capture and a plain screen capture, each run while the timed one still waits.
    Click({"sectionBtn", "captureBtn", "screenBtn", "captureBtn"});
    EXPECT_EQ(visibleWhileCommandRan, (std::vector<bool>{false, false})) << "both hid the window";
    // The short captures leave the waiting timer running.
    EXPECT_TRUE(window->Timer1()->Running());
    EXPECT_EQ(Backend().MenuOffers(), (std::vector<bool>{true, false})) << "nothing came and went";
}

TEST_F(MenuCommandsTest, PreferencesTwiceLeavesOneWindowOpenedOnce)
{
    user::ChooseMenuItem("Preferences");
    auto first = prefsWin();
    // "screen" comes from the stored settings; the edit below shows whether Open runs again and
    // refills the field.
    ASSERT_EQ(first->nameField()->Text(), "screen") << "its Open event filled in the stored settings";
    user::Type(first, "nameField", "-edited");
    user::ChooseMenuItem("Preferences");
    EXPECT_EQ(prefsWin(), first);
    EXPECT_TRUE(first->Visible());
    EXPECT_EQ(first->nameField()->Text(), "screen-edited") << "its Open event did not run again";
    const auto windows = RuntimeWindows();
    // Counting by registered name ensures the second choice did not open another prefsWin beside
    // the first.
    EXPECT_EQ(std::count_if(windows.begin(), windows.end(),
                            [](const Ref<Window>& w) { return w->RegisteredName() == prefsWin::RegisteredClassName; }),
              1);
}

TEST_F(MenuCommandsTest, TidemarkwriterInfoShowsThePromotionWindowWhateverDontShowAdHolds)
{
    // Values of dontShowAd that differ in case or meaning, plus an empty one; the command must
    // show the window each time and leave the setting unchanged.
    for (const char* dontShowAd : {"true", "false", "TRUE", "never", ""}) {
        App()->dontShowAd = dontShowAd;
        user::ChooseMenuItem("FileTidemarkwriterInfo");
        ASSERT_TRUE(Open(adWindow::RegisteredClassName)) << '"' << dontShowAd << '"';
        EXPECT_TRUE(adWindow()->Visible());
        EXPECT_EQ(App()->dontShowAd, dontShowAd);
        adWindow()->Close();
    }
}

TEST_F(MenuCommandsTest, QuittingBySignalWritesTheSettingsAsFileQuitDoes)
{
    // The test relies on quitSignals to catch the SIGTERM raised below, and writes nothing until
    // Deliver runs.
    QuitSignals quitSignals;
    App()->fileName = "by signal";
    App()->currentDelayTime = "12";
    raise(SIGTERM);
    // Inside the signal handler only the signal is recorded; the settings are written when Deliver
    // runs outside it.
    ASSERT_FALSE(fs::exists(PrefsPath()) && ReadPrefs().starts_with("by signal")) << "nothing written in the handler";
    quitSignals.Deliver();
    EXPECT_TRUE(Backend().QuitRequested());
    // The file holds the two changed settings with the rest as stored, the same seven lines that a
    // File Quit writes.
    EXPECT_EQ(ReadPrefs(), "by signal\n" + Desktop().string() + "/\nJPG\ntrue\nfalse\n12\ntrue\n");
}
