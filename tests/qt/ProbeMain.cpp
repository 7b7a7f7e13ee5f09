#include "platform/controls/EditField.h"
#include "platform/controls/RadioButton.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/menus/MenuItem.h"
#include "platform/qt/QtBackend.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/FrameworkClasses.h"
#include "platform/runtime/Runtime.h"
#include "platform/windows/Window.h"

#include <iostream>
#include <string>

// A small program on the real Qt backend for the display tests: one window
// with a few controls whose handlers report on stdout, one line each.

namespace {

void Report(const std::string& line)
{
    std::cout << line << std::endl;
}

class ProbeApp : public Application {
public:
    explicit ProbeApp(NewObjectKey) { }
    void Event_Close() override { Report("App Close"); }
};

class ProbeWindow : public Window {
public:
    explicit ProbeWindow(NewObjectKey key) : Window(key, RegisteredClassName) { }

    static constexpr const char* RegisteredClassName = "ProbeWindow.ProbeWindow";

    void okBtn_Action() { Report("okBtn Action"); }
    void oneBtn_Action() { Report(std::string("oneBtn Action ") + (oneBtn()->Value() ? "selected" : "clear")); }
    void msgBtn_Action()
    {
        Report("MsgBox shown");
        MsgBox("Hello from the probe");
        Report("MsgBox dismissed");
    }
    void field_SelChange() { Report("field SelChange " + field()->Text()); }

private:
    Ref<RadioButton> oneBtn() const { return ControlNamed<RadioButton>("oneBtn"); }
    Ref<EditField> field() const { return ControlNamed<EditField>("field"); }

    void Layout() override
    {
        SetProperties(*this, PropertyList{{"Title", "Probe"}, {"Width", 300}, {"Height", 200}, {"Resizeable", false}});
    }

    void CreateControls() override
    {
        CreateControlsFrom({
            {"okBtn", "PushButton", {{"Left", 40}, {"Top", 20}, {"Width", 100}, {"Height", 24}, {"Caption", "OK"}}},
            {"oneBtn", "RadioButton", {{"Left", 40}, {"Top", 60}, {"Width", 120}, {"Height", 20}, {"Caption", "One"}}},
            {"msgBtn", "PushButton", {{"Left", 40}, {"Top", 100}, {"Width", 100}, {"Height", 24}, {"Caption", "Message"}}},
            {"field", "EditField", {{"Left", 40}, {"Top", 150}, {"Width", 200}, {"Height", 24}}},
        });
        InstallHandlers<ProbeWindow>(this, {
            {"okBtn", "Action", &ProbeWindow::okBtn_Action},
            {"oneBtn", "Action", &ProbeWindow::oneBtn_Action},
            {"msgBtn", "Action", &ProbeWindow::msgBtn_Action},
            {"field", "SelChange", &ProbeWindow::field_SelChange},
        });
    }

    void Event_Open() override { Report("Window Open"); }
};

Ref<MenuItem> Item(const char* name, const char* text, const char* shortcut, Ref<MenuItem> item)
{
    item->SetName(name);
    item->SetText(text);
    item->SetKeyboardShortcut(shortcut);
    return item;
}

void StartProbe()
{
    auto bar = std::make_shared<MenuBar>();
    auto file = Item("FileMenu", "&File", "", std::make_shared<MenuItem>());
    file->Append(Item("FileQuit", "Quit", "Cmd+Q", std::make_shared<QuitMenuItem>()));
    bar->Append(file);
    auto app = RuntimeNewObject<ProbeApp>();
    app->SetMenuBar(bar);
    RuntimeRegisterAppObject(app);
    ImplicitWindow<ProbeWindow>();
}

}

int main(int argc, char** argv)
{
    RuntimeInit(CreateQtBackend(argc, argv));
    InitializeFrameworkClasses();
    StartProbe();
    RuntimeRun();
    RuntimeReleaseWindowLists();
    ClassTable::Release();
    const int status = RuntimeExit();
    Report("exit " + std::to_string(status));
    return status;
}
