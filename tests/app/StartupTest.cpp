/*
 * Tests the start and end of the program. It covers the application object's first values and its
 * shared menu bar, the capture window opened at start, the order of the class tables and App's
 * properties, and the two file types registered until finalize. It also checks that Main runs the
 * event loop until a quit or an escaping exception. Tests that call finalize restore the runtime
 * with a new HeadlessBackend and call initialize before they return.
 */
#include "tests/support/SystemTest.h"

#include "app/FileTypes.h"
#include "app/MenuBar1.h"
#include "capture/Window1.h"
#include "platform/files/FileType.h"
#include "platform/runtime/ClassTable.h"

using StartupTest = SystemTest;

TEST_F(StartupTest, TheApplicationObjectStartsWithTheValuesAtCreation)
{
    InitFileTypes();
    NewAppInstance();
    auto app = App();
    EXPECT_EQ(app->Num, 0);
    // suffix is a Boolean that starts false, and dontShowAd is the one text setting that starts
    // non-empty.
    EXPECT_FALSE(app->suffix);
    EXPECT_EQ(app->dontShowAd, "false");
    for (const std::string* text : {&app->fileName, &app->destFolder, &app->fileType, &app->saveAs,
                                    &app->currentDelayTime})
        EXPECT_EQ(*text, "");
    EXPECT_EQ(app->MenuBar(), MenuBar1()) << "the application's menu bar is the one MenuBar1";
}

TEST_F(StartupTest, StartUpOpensTheCaptureWindowWithTheSameMenuBar)
{
    StartApplication();
    auto windows = RuntimeWindows();
    ASSERT_FALSE(windows.empty());
    // The capture window is first in the runtime's window list after start.
    EXPECT_EQ(windows.front(), Window1());
    EXPECT_TRUE(Window1()->Visible());
    EXPECT_EQ(Window1()->MenuBar(), App()->MenuBar());
}

TEST_F(StartupTest, ClassTablesAreBuiltFrameworkFirstThenTheSystemsInOrder)
{
    const auto names = ClassTable::RegisteredNames();
    auto position = [&](const std::string& name) {
        // A name that is not found gives names.size(), so the ASSERT below makes sure App is
        // registered before the order comparisons rely on positions.
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    ASSERT_LT(position("App"), static_cast<long>(names.size()));
    // Framework classes such as Timer come first; the program's classes then follow in a fixed
    // order.
    EXPECT_LT(position("Timer"), position("Window1.Window1"));
    EXPECT_LT(position("Window1.Window1"), position("MenuBar1.MenuBar1"));
    EXPECT_LT(position("MenuBar1.MenuBar1"), position("App"));
    EXPECT_LT(position("App"), position("aboutWin.aboutWin"));
    EXPECT_LT(position("aboutWin.aboutWin"), position("prefsWin.prefsWin"));

    const ClassInfo* app = ClassTable::Lookup("App");
    ASSERT_TRUE(app);
    EXPECT_EQ(app->base, "Application");
    // Properties are checked by index: Num at 0 typed "i4", suffix at 3 typed "b", and dontShowAd
    // last at 7 and Public.
    ASSERT_EQ(app->properties.size(), 8u);
    EXPECT_EQ(app->properties[0].name, "Num");
    EXPECT_EQ(app->properties[0].type, "i4");
    EXPECT_EQ(app->properties[3].name, "suffix");
    EXPECT_EQ(app->properties[3].type, "b");
    EXPECT_EQ(app->properties[7].name, "dontShowAd");
    EXPECT_EQ(app->properties[7].scope, "Public");
}

TEST_F(StartupTest, TheTwoFileTypesAreRegisteredUntilFinalize)
{
    InitFileTypes();
    const FileType* text = FindRegisteredFileType("text");
    const FileType* jpeg = FindRegisteredFileType("image/jpeg");
    ASSERT_TRUE(text);
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(text->Extensions, "");
    EXPECT_EQ(text->MacType, "TEXT");
    EXPECT_EQ(text->MacCreator, "R*ch");
    EXPECT_EQ(jpeg->Extensions, ".jfif;.jpe;.jpeg;.jpg");
    EXPECT_EQ(jpeg->MacType, "JPEG");
    EXPECT_EQ(jpeg->MacCreator, "prvw");
    // Only text and JPEG are registered; PNG is not.
    EXPECT_FALSE(FindRegisteredFileType("image/png"));

    finalize();
    EXPECT_FALSE(FindRegisteredFileType("text"));
    EXPECT_FALSE(FindRegisteredFileType("image/jpeg"));
    EXPECT_FALSE(MenuBar1::implicitInstance);
    // finalize also clears MenuBar1's instance, so initialize is needed to give the rest of the
    // run a working program again.
    initialize();
}

TEST_F(StartupTest, MainRunsTheLoopUntilQuitAndShutsDownInOrder)
{
    bool sawWindow = false;
    // The session runs inside the loop in place of user input: it records whether the capture
    // window shows, then quits, which ends Main.
    Backend().SetSession([&] {
        sawWindow = Window1()->Visible();
        App()->Quit();
    });
    EXPECT_EQ(Main(), 0);
    EXPECT_TRUE(sawWindow);
    finalize();
    EXPECT_TRUE(RuntimeWindows().empty());
    // After a normal quit the exit status is 0.
    EXPECT_EQ(RuntimeExit(), 0);
    // finalize shut the runtime down, so a new headless backend and initialize bring it back.
    RuntimeInit(std::make_unique<HeadlessBackend>());
    initialize();
}

TEST_F(StartupTest, AnExceptionEscapingTheLoopIsToldAndMainReturns)
{
    Backend().SetSession([] { throw std::runtime_error("lost in the loop"); });
    // Main still returns 0; the failure shows as one message and in the exit status that
    // RuntimeExit gives after finalize.
    EXPECT_EQ(Main(), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("lost in the loop"), std::string::npos);
    EXPECT_TRUE(Backend().QuitRequested());
    finalize();
    EXPECT_EQ(RuntimeExit(), 1) << "the exit status tells of the failure";
    RuntimeInit(std::make_unique<HeadlessBackend>());
    initialize();
}
