/*
 * Builds an application with a fixed menu bar whose handlers record what they ran. StartTestApp
 * builds the File, Edit and Window menus and creates the TestApp through the runtime. It then sets
 * the bar, binds "first" and "second" to the action methods and registers the app. Cmd+O and Cmd+o
 * lead to different handlers, so a test can tell the two shortcuts apart. chosen lists handler
 * names in the order they ran, and closes counts Event_Close calls.
 */
#pragma once

#include "platform/core/NewObject.h"
#include "platform/menus/MenuItem.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Runtime.h"

#include <string>
#include <vector>

// An application with a small menu tree like the program's: File with Quit
// and an item on Cmd+O, Edit with the framework's items, and Window with a
// second item on Cmd+o.
class TestApp : public Application {
public:
    explicit TestApp(NewObjectKey) { }

    std::vector<std::string> chosen;
    int closes = 0;

    // Returning true marks the choice as handled.
    bool first_Action()
    {
        chosen.push_back("first");
        return true;
    }
    bool second_Action()
    {
        chosen.push_back("second");
        return true;
    }
    void Event_Close() override { ++closes; }
};

// A caller passes an item of a subclass, such as QuitMenuItem, to have that class named and
// labelled instead of a plain MenuItem.
inline Ref<MenuItem> TestItem(const char* name, const char* text, const char* shortcut,
                              Ref<MenuItem> item = std::make_shared<MenuItem>())
{
    item->SetName(name);
    item->SetText(text);
    item->SetKeyboardShortcut(shortcut);
    return item;
}

inline Ref<TestApp> StartTestApp()
{
    auto bar = std::make_shared<MenuBar>();
    auto file = TestItem("FileMenu", "&File", "");
    file->Append(TestItem("FileQuit", "Quit", "Cmd+Q", std::make_shared<QuitMenuItem>()));
    file->Append(TestItem("first", "First", "Cmd+O"));
    // No handler is added for this item below, so a test can choose an item that nothing handles.
    file->Append(TestItem("orphan", "No handler", "Cmd+N"));
    auto edit = TestItem("EditMenu", "&Edit", "");
    edit->Append(TestItem("EditUndo", "&Undo", "Cmd+Z"));
    edit->Append(TestItem("UntitledMenu0", "-", ""));
    edit->Append(TestItem("EditCut", "Cu&t", "Cmd+X"));
    edit->Append(TestItem("EditCopy", "&Copy", "Cmd+C"));
    edit->Append(TestItem("EditPaste", "&Paste", "Cmd+V"));
    edit->Append(TestItem("EditClear", "Clear", ""));
    auto window = TestItem("winmenu", "Window", "");
    window->Append(TestItem("second", "Second", "Cmd+o"));
    bar->Append(file);
    bar->Append(edit);
    bar->Append(window);

    auto app = RuntimeNewObject<TestApp>();
    app->SetMenuBar(bar);
    app->AddMenuHandler("first", RuntimeCreateDelegate(app.get(), &TestApp::first_Action));
    app->AddMenuHandler("second", RuntimeCreateDelegate(app.get(), &TestApp::second_Action));
    RuntimeRegisterAppObject(app);
    return app;
}
