/*
 * Runs the program's own startup on the Qt backend from a written preferences file, opens windows
 * through menu choices and captionWindow, then reads every window's menu bar for the command items
 * that are enabled. SetUp runs the startup steps in a fixed order before any window is opened, and
 * TearDown calls finalize before the base teardown deletes what Qt has left.
 */
#include "tests/qt/QtTestSupport.h"
#include "tests/support/PrefsFile.h"

#include "app/App.h"
#include "app/Startup.h"
#include "caption/captionWindow.h"
#include "platform/headless/UserActions.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// The program's own menus on the Qt backend: every window shows the
// application's menu bar, and the command items are enabled in each.
class QtProgramMenusTest : public QtBackendTest {
protected:
    void SetUp() override
    {
        QtBackendTest::SetUp();
        WritePrefs("screen\n/tmp/\nJPG\ntrue\nfalse\n\ntrue\n");
        initialize();
        InitFileTypes();
        NewAppInstance();
        ApplicationAddMenuHandlers();
        MakeDefaultView();
    }

    void TearDown() override
    {
        finalize();
        QtBackendTest::TearDown();
    }
};

TEST_F(QtProgramMenusTest, TheCommandItemsAreEnabledInEveryWindowsMenuBar)
{
    // Together with the default view and captionWindow, these choices make up the five windows
    // checked below.
    for (const char* item : {"Preferences", "FileTidemarkwriterInfo", "AppleAboutPixelharvester"})
        user::ChooseMenuItem(item);
    captionWindow();
    // "Open Capture Window" is listed twice, so both items bearing that text have to be enabled.
    const QStringList commands = {"Preferences", "Open Capture Window", "Tidemarkwriter Info", "Open Capture Window",
                                  "About Pixelharvester"};

    const auto windows = RuntimeWindows();
    ASSERT_EQ(windows.size(), 5u);
    for (const auto& window : windows) {
        const std::string name = window->RegisteredName();
        auto* bar = FrameOf(*window)->findChild<QMenuBar*>();
        ASSERT_TRUE(bar) << name;
        QStringList enabled;
        for (QAction* menu : bar->actions()) {
            // Emitted so that each menu brings its enabled states up to date, as it would on
            // opening.
            emit menu->menu()->aboutToShow();
            for (QAction* action : menu->menu()->actions()) {
                if (action->isEnabled() && commands.contains(action->text()))
                    enabled << action->text();
            }
        }
        // The comparison also checks order: items are collected menu by menu in display order.
        EXPECT_EQ(enabled, commands) << name;
    }
}
