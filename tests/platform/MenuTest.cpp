#include "tests/support/HeadlessTest.h"

#include "platform/core/NewObject.h"
#include "platform/headless/UserActions.h"
#include "platform/menus/MenuItem.h"
#include "platform/menus/Shortcut.h"
#include "platform/runtime/Application.h"

namespace {

class MenuApp : public Application {
public:
    explicit MenuApp(NewObjectKey) { }
    std::vector<std::string> chosen;
    int closes = 0;
    bool first_Action()
    {
        chosen.push_back("first");
        return false;
    }
    bool second_Action()
    {
        chosen.push_back("second");
        return false;
    }
    void Event_Close() override { ++closes; }
};

Ref<MenuItem> Item(const char* name, const char* text, const char* shortcut, Ref<MenuItem> item = nullptr)
{
    if (!item)
        item = std::make_shared<MenuItem>();
    item->SetName(name);
    item->SetText(text);
    item->SetKeyboardShortcut(shortcut);
    return item;
}

class MenuTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        auto bar = std::make_shared<MenuBar>();
        auto file = Item("FileMenu", "&File", "");
        file->Append(Item("FileQuit", "Quit", "Cmd+Q", std::make_shared<QuitMenuItem>()));
        file->Append(Item("first", "First", "Cmd+O"));
        file->Append(Item("orphan", "No handler", "Cmd+N"));
        auto edit = Item("EditMenu", "&Edit", "");
        edit->Append(Item("EditUndo", "&Undo", "Cmd+Z"));
        edit->Append(Item("UntitledMenu0", "-", ""));
        edit->Append(Item("EditCut", "Cu&t", "Cmd+X"));
        auto window = Item("winmenu", "Window", "");
        window->Append(Item("second", "Second", "Cmd+o"));
        bar->Append(file);
        bar->Append(edit);
        bar->Append(window);

        app = RuntimeNewObject<MenuApp>();
        app->SetMenuBar(bar);
        app->AddMenuHandler("first", RuntimeCreateDelegate(app.get(), &MenuApp::first_Action));
        app->AddMenuHandler("second", RuntimeCreateDelegate(app.get(), &MenuApp::second_Action));
        RuntimeRegisterAppObject(app);
    }

    Ref<MenuApp> app;
};

}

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
    EXPECT_FALSE(bar->Lookup("orphan")->Enabled());
    user::ChooseMenuItem("orphan");
    EXPECT_FALSE(user::TypeShortcut("Cmd+N"));
    EXPECT_TRUE(app->chosen.empty());
}

TEST_F(MenuTest, AShortcutChoosesTheFirstItemOfItsKeyInDisplayOrder)
{
    EXPECT_TRUE(user::TypeShortcut("Cmd+O"));
    EXPECT_TRUE(user::TypeShortcut("Cmd+o"));
    EXPECT_EQ(app->chosen, (std::vector<std::string>{"first", "first"}));
    EXPECT_FALSE(user::TypeShortcut("Cmd+K"));
}

TEST_F(MenuTest, QuitRaisesTheApplicationsCloseOnceAndEndsTheLoop)
{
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
    EXPECT_THROW(app->AddMenuHandler("first", RuntimeCreateDelegate(&plain, &Plain::run)), std::invalid_argument);
}
