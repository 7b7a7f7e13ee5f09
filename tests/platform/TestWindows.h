/*
 * Declares windows for headless tests. SampleWindow lays out one control of each kind and appends
 * a line to log for each event its handlers see; OtherWindow is a bare second class.
 * CreateControlsFrom builds controls from names, kinds and property lists, and InstallHandlers
 * binds a control's event to a member function. The accessors fetch controls back by the same
 * names, so a name must match in all three places. Sample and Other return the implicit instance
 * of each class.
 */
#pragma once

#include "platform/controls/BevelButton.h"
#include "platform/controls/Canvas.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/EditField.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/RadioButton.h"
#include "platform/controls/StaticText.h"
#include "platform/controls/Timer.h"
#include "platform/graphics/Graphics.h"
#include "platform/windows/Window.h"

#include <string>
#include <vector>

// A small window of every kind of control, recording what its handlers saw.
class SampleWindow : public Window {
public:
    explicit SampleWindow(NewObjectKey key) : Window(key, RegisteredClassName) { }

    static constexpr const char* RegisteredClassName = "SampleWindow.SampleWindow";

    std::vector<std::string> log;
    // A test can set this before the window opens to act from inside Event_Open. When it is empty,
    // Open only logs.
    std::function<void()> onOpen;

    void okBtn_Action() { log.push_back("okBtn"); }
    void oneBtn_Action() { log.push_back("oneBtn"); }
    void twoBtn_Action() { log.push_back("twoBtn"); }
    // Logs the check box's value as it stands when the handler runs, on or off.
    void tickBox_Action() { log.push_back(std::string("tickBox ") + (tickBox()->Value() ? "on" : "off")); }
    void field_SelChange() { log.push_back("field " + field()->Text()); }
    void Timer1_Action() { log.push_back("Timer1"); }
    void Canvas1_Paint(Ref<Graphics> g)
    {
        // Painting a red 2 by 2 square gives tests a known pixel to look for in the canvas.
        g->SetForeColor(RGB(255, 0, 0));
        g->FillRect(0, 0, 2, 2);
        log.push_back("Canvas1");
    }

    Ref<RadioButton> oneBtn() const { return ControlNamed<RadioButton>("oneBtn"); }
    Ref<RadioButton> twoBtn() const { return ControlNamed<RadioButton>("twoBtn"); }
    Ref<CheckBox> tickBox() const { return ControlNamed<CheckBox>("tickBox"); }
    Ref<EditField> field() const { return ControlNamed<EditField>("field"); }
    // The leading :: picks the Timer class at global scope.
    Ref<::Timer> Timer1() const { return ControlNamed<::Timer>("Timer1"); }
    Ref<PushButton> okBtn() const { return ControlNamed<PushButton>("okBtn"); }

protected:
    void Layout() override
    {
        SetProperties(*this, PropertyList{{"Title", "Sample"}, {"Width", 300}, {"Height", 200}});
    }

    void CreateControls() override
    {
        // Left and Top place each control. anchored is locked to the right and bottom edges, and
        // stretched is locked to both sides, for tests of how the locks follow a resize.
        CreateControlsFrom({
            {"okBtn", "PushButton", {{"Left", 10}, {"Top", 10}, {"Caption", "OK"}}},
            {"oneBtn", "RadioButton", {{"Left", 10}, {"Top", 40}, {"Caption", "One"}}},
            {"twoBtn", "RadioButton", {{"Left", 10}, {"Top", 60}, {"Caption", "Two"}}},
            {"tickBox", "CheckBox", {{"Left", 10}, {"Top", 80}, {"Caption", "Tick"}}},
            {"field", "EditField", {{"Left", 10}, {"Top", 100}, {"Text", ""}}},
            {"label", "StaticText", {{"Left", 10}, {"Top", 130}, {"Text", "Label"}}},
            {"Canvas1", "Canvas", {{"Left", 200}, {"Top", 10}, {"Width", 50}, {"Height", 40}}},
            {"anchored", "BevelButton", {{"Left", 200}, {"Top", 150}, {"Width", 80}, {"Height", 30},
                                         {"LockRight", true}, {"LockBottom", true}}},
            {"stretched", "StaticText", {{"Left", 10}, {"Top", 160}, {"Width", 100}, {"Height", 20},
                                         {"LockLeft", true}, {"LockRight", true}}},
            {"Timer1", "Timer", {{"Mode", 0}, {"Period", 100}}},
        });
        // Each entry names a control, one of its events and the member to call. label, anchored
        // and stretched get no handler.
        InstallHandlers<SampleWindow>(this, {
            {"okBtn", "Action", &SampleWindow::okBtn_Action},
            {"oneBtn", "Action", &SampleWindow::oneBtn_Action},
            {"twoBtn", "Action", &SampleWindow::twoBtn_Action},
            {"tickBox", "Action", &SampleWindow::tickBox_Action},
            {"field", "SelChange", &SampleWindow::field_SelChange},
            {"Timer1", "Action", &SampleWindow::Timer1_Action},
            {"Canvas1", "Paint", &SampleWindow::Canvas1_Paint},
        });
    }

    void Event_Open() override
    {
        log.push_back("Open");
        // onOpen runs after Open is logged, so anything it logs comes later in the log.
        if (onOpen)
            onOpen();
    }

    void Event_Close() override { log.push_back("Close"); }
};

inline Ref<SampleWindow> Sample()
{
    return ImplicitWindow<SampleWindow>();
}

// A second window class, for rules that involve more than one window.
class OtherWindow : public Window {
public:
    explicit OtherWindow(NewObjectKey key) : Window(key, RegisteredClassName) { }
    static constexpr const char* RegisteredClassName = "OtherWindow.OtherWindow";
};

inline Ref<OtherWindow> Other()
{
    return ImplicitWindow<OtherWindow>();
}
