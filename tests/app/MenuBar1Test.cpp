/*
 * Checks the menu bar that MenuBar1 builds: its three menus and their items in display order, with
 * class, text and shortcut. It also checks that repeated calls return the one instance held in
 * MenuBar1::implicitInstance, and that Lookup finds items by name anywhere in the tree.
 */
#include "tests/support/SystemTest.h"

#include "app/MenuBar1.h"

#include <optional>

using MenuBar1Test = SystemTest;

TEST_F(MenuBar1Test, TheTreeHoldsEveryMenuAndItemInDisplayOrder)
{
    struct Row {
        const char* name;
        const char* className;
        const char* text;
        // An empty optional marks the separator; check compares it through value_or(""), so it
        // must match an empty shortcut just as a "" row does.
        std::optional<const char*> shortcut;
    };
    // "Open Capture Window" appears twice, in File with Cmd+O and in Window with Cmd+o; the two
    // items differ in name and in the case of the shortcut.
    const std::vector<std::pair<Row, std::vector<Row>>> expected = {
        {{"FileMenu", "MenuItem", "&File", ""},
         {{"FileQuit", "QuitMenuItem", "Quit", "Cmd+Q"},
          {"Preferences", "MenuItem", "Preferences", "Cmd+P"},
          {"FileOpenCaptureWindow", "MenuItem", "Open Capture Window", "Cmd+O"},
          {"FileTidemarkwriterInfo", "MenuItem", "Tidemarkwriter Info", ""}}},
        {{"EditMenu", "MenuItem", "&Edit", ""},
         {{"EditUndo", "MenuItem", "&Undo", "Cmd+Z"},
          {"UntitledMenu0", "MenuItem", "-", std::nullopt},
          {"EditCut", "MenuItem", "Cu&t", "Cmd+X"},
          {"EditCopy", "MenuItem", "&Copy", "Cmd+C"},
          {"EditPaste", "MenuItem", "&Paste", "Cmd+V"},
          {"EditClear", "MenuItem", "Clear", ""}}},
        {{"winmenu", "MenuItem", "Window", ""},
         {{"openWin", "MenuItem", "Open Capture Window", "Cmd+o"},
          {"AppleAboutPixelharvester", "AppleMenuItem", "About Pixelharvester", ""}}},
    };
    auto check = [](const MenuItem& item, const Row& row) {
        EXPECT_EQ(item.Name(), row.name);
        EXPECT_STREQ(item.ClassName(), row.className) << row.name;
        EXPECT_EQ(item.Text(), row.text) << row.name;
        EXPECT_EQ(item.KeyboardShortcut(), row.shortcut.value_or("")) << row.name;
        // Every menu and item, the separator "-" included, is expected to enable itself
        // automatically.
        EXPECT_TRUE(item.AutoEnable()) << row.name;
    };

    auto bar = MenuBar1();
    // ASSERT rather than EXPECT, so the indexed loops below never read past the items of the bar
    // or of a menu.
    ASSERT_EQ(bar->Count(), expected.size());
    for (std::size_t m = 0; m < expected.size(); ++m) {
        const auto& menu = *bar->Item(m);
        check(menu, expected[m].first);
        ASSERT_EQ(menu.Count(), expected[m].second.size());
        for (std::size_t i = 0; i < menu.Count(); ++i)
            check(*menu.Item(i), expected[m].second[i]);
    }
}

TEST_F(MenuBar1Test, TheBarIsBuiltOnceAndKept)
{
    auto first = MenuBar1();
    auto second = MenuBar1();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->Count(), 3u);
    // The accessor keeps its instance in the static implicitInstance, so the pointer it returns
    // must equal that member.
    EXPECT_EQ(MenuBar1::implicitInstance, first);
}

TEST_F(MenuBar1Test, LookupByNameReachesEveryItemOfTheTree)
{
    auto bar = MenuBar1();
    EXPECT_EQ(bar->Lookup("openWin"), bar->Child("winmenu")->Child("openWin"));
    // The two "Open Capture Window" items are separate objects, so a lookup by name must not land
    // on the other one that has the same text.
    EXPECT_NE(bar->Lookup("openWin"), bar->Lookup("FileOpenCaptureWindow"));
    EXPECT_EQ(bar->Lookup("AppleAboutPixelharvester")->Text(), "About Pixelharvester");
    // An unknown name gives nullptr rather than throwing.
    EXPECT_EQ(bar->Lookup("Nothing"), nullptr);
}
