/*
 * Builds the menu bar from three constant tables. Each MenuDesign becomes a top-level MenuItem
 * appended to the bar, and each of its ItemDesign rows becomes a child item whose class is chosen
 * by name. Constructor runs the three builders in the order File, Edit, Window, so the menus are
 * appended in that order. The free accessor creates the bar once, runs Constructor on it and keeps
 * it in implicitInstance.
 */
#include "app/MenuBar1.h"

#include <optional>
#include <string>
#include <vector>

namespace {

struct ItemDesign {
    std::string name;
    std::string className;
    std::string text;
    // Nothing: the builder does not set the shortcut at all.
    std::optional<std::string> keyboardShortcut;
};

struct MenuDesign {
    std::string name;
    std::string text;
    std::vector<ItemDesign> items;
};

const MenuDesign FileMenu = {
    "FileMenu", "&File",
    {
        {"FileQuit", "QuitMenuItem", "Quit", "Cmd+Q"},
        {"Preferences", "MenuItem", "Preferences", "Cmd+P"},
        {"FileOpenCaptureWindow", "MenuItem", "Open Capture Window", "Cmd+O"},
        {"FileTidemarkwriterInfo", "MenuItem", "Tidemarkwriter Info", ""},
    },
};

const MenuDesign EditMenu = {
    "EditMenu", "&Edit",
    {
        {"EditUndo", "MenuItem", "&Undo", "Cmd+Z"},
        {"UntitledMenu0", "MenuItem", "-", std::nullopt},
        {"EditCut", "MenuItem", "Cu&t", "Cmd+X"},
        {"EditCopy", "MenuItem", "&Copy", "Cmd+C"},
        {"EditPaste", "MenuItem", "&Paste", "Cmd+V"},
        {"EditClear", "MenuItem", "Clear", ""},
    },
};

// Build finds this menu again by its name "winmenu" to attach the rows, so that name must match
// the one passed to SetName.
const MenuDesign WindowMenu = {
    "winmenu", "Window",
    {
        {"openWin", "MenuItem", "Open Capture Window", "Cmd+o"},
        {"AppleAboutPixelharvester", "AppleMenuItem", "About Pixelharvester", ""},
    },
};

// Any class name other than the two tested gives a plain MenuItem, so a misspelt name quietly
// yields an ordinary item.
Ref<MenuItem> NewMenuItem(const std::string& className)
{
    if (className == "QuitMenuItem")
        return std::make_shared<QuitMenuItem>();
    if (className == "AppleMenuItem")
        return std::make_shared<AppleMenuItem>();
    return std::make_shared<MenuItem>();
}

void Build(MenuBar& bar, const MenuDesign& design)
{
    auto menu = std::make_shared<MenuItem>();
    menu->SetName(design.name);
    menu->SetAutoEnable(true);
    menu->SetText(design.text);
    menu->SetKeyboardShortcut("");
    bar.Append(menu);

    for (const ItemDesign& row : design.items) {
        auto item = NewMenuItem(row.className);
        item->SetName(row.name);
        item->SetAutoEnable(true);
        item->SetText(row.text);
        if (row.keyboardShortcut)
            item->SetKeyboardShortcut(*row.keyboardShortcut);
        // Each row is appended to the bar's child named design.name, which is the menu appended
        // above.
        bar.Child(design.name)->Append(item);
    }
}

}

Ref<class MenuBar1> MenuBar1::implicitInstance;

MenuBar1::MenuBar1(NewObjectKey) { }

ClassInfo MenuBar1::ctblinit()
{
    return {
        .name = RegisteredClassName,
        .base = "MenuBar",
        .methods = {"Constructor", "Untitled1", "Untitled2", "Untitled3"},
    };
}

void MenuBar1::Constructor()
{
    Untitled1();
    Untitled2();
    Untitled3();
}

void MenuBar1::Untitled1()
{
    Build(*this, FileMenu);
}

void MenuBar1::Untitled2()
{
    Build(*this, EditMenu);
}

void MenuBar1::Untitled3()
{
    Build(*this, WindowMenu);
}

Ref<class MenuBar1> MenuBar1()
{
    // After finalize resets implicitInstance, the next call builds a fresh bar.
    if (MenuBar1::implicitInstance)
        return MenuBar1::implicitInstance;
    auto bar = RuntimeNewObject<class MenuBar1>();
    bar->Constructor();
    // The bar is stored only after Constructor has returned, so an exception while building leaves
    // the cache empty and the next call tries again.
    MenuBar1::implicitInstance = bar;
    return bar;
}
