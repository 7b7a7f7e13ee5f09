/*
 * Tests the menu bar of a test application. The bar finds items by name, and a menu choice or a
 * typed shortcut runs the handler registered under the item's name. The headless backend records
 * quit requests and standard edits. Each fixture test runs the base headless setup and then starts
 * a test application. It drives that application through the user helpers and checks what the
 * application and backend recorded.
 */
#include "tests/support/HeadlessTest.h"
#include "tests/support/TestApp.h"

#include "platform/headless/UserActions.h"
#include "platform/menus/MenuItem.h"
#include "platform/menus/Shortcut.h"
#include "platform/runtime/Application.h"

namespace {

class MenuTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        app = StartTestApp();
    }

    Ref<TestApp> app;
};

}

// Only "Cmd+" followed by exactly one character parses, and a letter is taken whatever its case,
// so "Cmd+o" equals "Cmd+O". The label built from a shortcut shows "Ctrl+" instead.
TEST(Shortcut, CmdAndOneCharacterNameAKeyWhateverItsCase)
{
    EXPECT_EQ(ParseShortcut("Cmd+Q"), Shortcut{'Q'});
    EXPECT_EQ(ParseShortcut("Cmd+o"), ParseShortcut("Cmd+O"));
    EXPECT_EQ(ParseShortcut("Cmd+,"), Shortcut{','});
    EXPECT_EQ(ParseShortcut(""), std::nullopt);
    EXPECT_EQ(ParseShortcut("Cmd+"), std::nullopt);
    EXPECT_EQ(ParseShortcut("Ctrl+Q"), std::nullopt);
    EXPECT_EQ(ParseShortcut("Cmd+QQ"), std::nullopt);
    EXPECT_EQ(ShortcutLabel(Shortcut{'P'}), "Ctrl+P");
}

TEST_F(MenuTest, ItemsAreFoundByName)
{
    const auto& bar = app->MenuBar();
    EXPECT_EQ(bar->Child("EditMenu")->Text(), "&Edit");
    EXPECT_EQ(bar->Child("EditCut"), nullptr) << "Child looks only at the bar's own items";
    // Lookup, unlike Child, searches into the submenus. A separator is found under a name such as
    // "UntitledMenu0".
    EXPECT_EQ(bar->Lookup("EditCut")->Text(), "Cu&t");
    EXPECT_EQ(bar->Lookup("second")->KeyboardShortcut(), "Cmd+o");
    EXPECT_EQ(bar->Lookup("nothing"), nullptr);
    EXPECT_TRUE(bar->Lookup("UntitledMenu0")->IsSeparator());
}

TEST_F(MenuTest, AChosenItemRunsTheHandlerRegisteredUnderItsName)
{
    user::ChooseMenuItem("second");
    user::ChooseMenuItem("first");
    EXPECT_EQ(app->chosen, (std::vector<std::string>{"second", "first"}));
}

TEST_F(MenuTest, ItemsWithAHandlerOrOfTheFrameworkAreEnabled)
{
    const auto& bar = app->MenuBar();
    EXPECT_TRUE(bar->Lookup("first")->Enabled());
    EXPECT_TRUE(bar->Lookup("FileQuit")->Enabled());
    EXPECT_TRUE(bar->Lookup("EditCut")->Enabled());
    EXPECT_TRUE(bar->Lookup("FileMenu")->Enabled());
    // "orphan" has no registered handler, so it is disabled. Choosing it runs nothing, and typing
    // Cmd+N is reported as not handled.
    EXPECT_FALSE(bar->Lookup("orphan")->Enabled());
    user::ChooseMenuItem("orphan");
    EXPECT_FALSE(user::TypeShortcut("Cmd+N"));
    EXPECT_TRUE(app->chosen.empty());
}

TEST_F(MenuTest, AShortcutChoosesTheFirstItemOfItsKeyInDisplayOrder)
{
    // Both cases of the key reach "first", even though "second" carries "Cmd+o", because the first
    // item with that key in display order wins. A key that no item carries returns false.
    EXPECT_TRUE(user::TypeShortcut("Cmd+O"));
    EXPECT_TRUE(user::TypeShortcut("Cmd+o"));
    EXPECT_EQ(app->chosen, (std::vector<std::string>{"first", "first"}));
    EXPECT_FALSE(user::TypeShortcut("Cmd+K"));
}

TEST_F(MenuTest, QuitRaisesTheApplicationsCloseOnceAndEndsTheLoop)
{
    // Quit is asked for twice, once by shortcut and once from the menu, yet the close is raised
    // only once.
    EXPECT_TRUE(user::TypeShortcut("Cmd+Q"));
    user::ChooseMenuItem("FileQuit");
    EXPECT_EQ(app->closes, 1);
    EXPECT_TRUE(Backend().QuitRequested());
}

TEST_F(MenuTest, EditItemsEditTheFocusedField)
{
    user::ChooseMenuItem("EditUndo");
    user::TypeShortcut("Cmd+X");
    EXPECT_EQ(Backend().Edits(), (std::vector<StandardEdit>{StandardEdit::Undo, StandardEdit::Cut}));
}

TEST_F(MenuTest, AMenuHandlerNeedsTheCommandSignature)
{
    struct Plain {
        void run() { }
    } plain;
    // A delegate whose method lacks the command signature is rejected with std::invalid_argument
    // rather than being registered.
    EXPECT_THROW(app->AddMenuHandler("first", RuntimeCreateDelegate(&plain, &Plain::run)), std::invalid_argument);
}
