/*
 * Defines two test windows built from property lists. ShowcaseWindow lays out one control of each
 * kind from a static design table and binds each control's event to a private handler that appends
 * a line to log, or counts paints. StretchWindow can be resized, and its controls are locked to
 * its edges. Layout sets the window's own properties, and CreateControls builds the controls and
 * binds their handlers by the names in the table. The accessors look controls up by those same
 * names. Showcase() and Stretch() return the implicit instance of each class.
 */
#pragma once

#include "platform/controls/Canvas.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/EditField.h"
#include "platform/controls/RadioButton.h"
#include "platform/controls/StaticText.h"
#include "platform/controls/Timer.h"
#include "platform/graphics/Graphics.h"
#include "platform/windows/Window.h"

#include <functional>
#include <string>
#include <vector>

// A window of every kind of control, recording what its handlers saw.
class ShowcaseWindow : public Window {
public:
    explicit ShowcaseWindow(NewObjectKey key) : Window(key, RegisteredClassName) { }

    // Passed to Window by the constructor; the tests use it with GetImplicitWindow to find the
    // open instance.
    static constexpr const char* RegisteredClassName = "ShowcaseWindow.ShowcaseWindow";

    // One entry per handled event, in the order they came. The tests compare the whole vector,
    // e.g. {"okBtn", "Close"} when the OK handler closes the window.
    std::vector<std::string> log;
    // Paint comes whenever the window is shown anew, so it is counted apart.
    int paints = 0;
    // What the OK button's handler does besides logging.
    std::function<void()> onOk;

    // Each accessor finds its control by the name it has in Designs.
    Ref<RadioButton> oneBtn() const { return ControlNamed<RadioButton>("oneBtn"); }
    Ref<RadioButton> twoBtn() const { return ControlNamed<RadioButton>("twoBtn"); }
    Ref<CheckBox> tickBox() const { return ControlNamed<CheckBox>("tickBox"); }
    Ref<EditField> field() const { return ControlNamed<EditField>("field"); }
    Ref<StaticText> label() const { return ControlNamed<StaticText>("label"); }
    Ref<::Canvas> Canvas1() const { return ControlNamed<::Canvas>("Canvas1"); }
    Ref<::Timer> Timer1() const { return ControlNamed<::Timer>("Timer1"); }

    // The controls' designed places, for checking the widgets against.
    static const std::vector<ControlDesign>& Designs()
    {
        // Built once, on the first call. The tests walk this same table to check each widget's
        // place. Timer1 has no Left or Top, so those checks skip it.
        static const std::vector<ControlDesign> designs = {
            {"okBtn", "PushButton", {{"Left", 10}, {"Top", 10}, {"Width", 90}, {"Height", 24},
                                     {"Caption", "OK & go"}, {"TextSize", 14}}},
            {"bevelBtn", "BevelButton", {{"Left", 110}, {"Top", 10}, {"Width", 100}, {"Height", 24},
                                         {"Caption", "Bevel"}}},
            {"oneBtn", "RadioButton", {{"Left", 10}, {"Top", 40}, {"Width", 120}, {"Height", 20},
                                       {"Caption", "One"}}},
            {"twoBtn", "RadioButton", {{"Left", 10}, {"Top", 62}, {"Width", 120}, {"Height", 20},
                                       {"Caption", "Two"}}},
            {"tickBox", "CheckBox", {{"Left", 10}, {"Top", 84}, {"Width", 120}, {"Height", 20},
                                     {"Caption", "Tick"}}},
            {"field", "EditField", {{"Left", 10}, {"Top", 110}, {"Width", 150}, {"Height", 22}, {"TextSize", 0}}},
            {"label", "StaticText", {{"Left", 170}, {"Top", 40}, {"Width", 140}, {"Height", 50},
                                     {"Text", "Line one\rLine two"}, {"Multiline", true}, {"TextAlign", 1},
                                     {"TextColor", RGB(84, 92, 184)}, {"TextSize", 11}}},
            {"Canvas1", "Canvas", {{"Left", 170}, {"Top", 110}, {"Width", 40}, {"Height", 30}}},
            {"Separator1", "Separator", {{"Left", 10}, {"Top", 150}, {"Width", 300}, {"Height", 1}}},
            {"Separator2", "Separator", {{"Left", 300}, {"Top", 160}, {"Width", 4}, {"Height", 60}}},
            {"Timer1", "Timer", {{"Mode", 0}, {"Period", 0}}},
        };
        return designs;
    }

protected:
    // A fixed 320 by 240 content area with no minimise or maximise button. The tests expect the
    // frame's minimum and maximum sizes to be equal.
    void Layout() override
    {
        SetProperties(*this, PropertyList{{"Title", "Showcase"}, {"Width", 320}, {"Height", 240},
                                          {"Resizeable", false}, {"MinimizeButton", false},
                                          {"MaximizeButton", false}});
    }

    void CreateControls() override
    {
        // Handlers are bound after the controls exist. Each entry names its control as Designs
        // does, together with the control's event name.
        CreateControlsFrom(Designs());
        InstallHandlers<ShowcaseWindow>(this, {
            {"okBtn", "Action", &ShowcaseWindow::okBtn_Action},
            {"bevelBtn", "Action", &ShowcaseWindow::bevelBtn_Action},
            {"oneBtn", "Action", &ShowcaseWindow::oneBtn_Action},
            {"twoBtn", "Action", &ShowcaseWindow::twoBtn_Action},
            {"tickBox", "Action", &ShowcaseWindow::tickBox_Action},
            {"field", "SelChange", &ShowcaseWindow::field_SelChange},
            {"Canvas1", "Paint", &ShowcaseWindow::Canvas1_Paint},
            {"Timer1", "Action", &ShowcaseWindow::Timer1_Action},
        });
    }

    // Logged alone, so a close by the close box leaves the log as exactly {"Close"}.
    void Event_Close() override { log.push_back("Close"); }

private:
    void okBtn_Action()
    {
        log.push_back("okBtn");
        // Empty unless a test sets it. "okBtn" is logged first, so a handler that closes the
        // window yields "okBtn" then "Close".
        if (onOk)
            onOk();
    }
    void bevelBtn_Action() { log.push_back("bevelBtn"); }
    void oneBtn_Action() { log.push_back("oneBtn"); }
    void twoBtn_Action() { log.push_back("twoBtn"); }
    // Reads the value as it stands when the handler runs, e.g. "tickBox on".
    void tickBox_Action() { log.push_back(std::string("tickBox ") + (tickBox()->Value() ? "on" : "off")); }
    void field_SelChange()
    {
        // For text "abc" with the caret after "b" and nothing selected, this logs "field abc 2+0".
        log.push_back("field " + field()->Text() + " " + std::to_string(field()->SelStart()) + "+"
                      + std::to_string(field()->SelLength()));
    }
    // Fills a 10 by 10 red square at the canvas's top left. The call is counted in paints instead
    // of the log, because paints arrive on every showing.
    void Canvas1_Paint(Ref<Graphics> g)
    {
        g->SetForeColor(RGB(255, 0, 0));
        g->FillRect(0, 0, 10, 10);
        ++paints;
    }
    void Timer1_Action() { log.push_back("Timer1"); }
};

// After the earlier instance has closed, this yields a new window; the placement test depends on
// that.
inline Ref<ShowcaseWindow> Showcase()
{
    return ImplicitWindow<ShowcaseWindow>();
}

// A window that the user may resize, with controls that follow its edges.
class StretchWindow : public Window {
public:
    explicit StretchWindow(NewObjectKey key) : Window(key, RegisteredClassName) { }

    static constexpr const char* RegisteredClassName = "StretchWindow.StretchWindow";

protected:
    void Layout() override
    {
        // The limits apply to the content, so the tests expect the frame's limits to add the menu
        // bar's height.
        SetProperties(*this, PropertyList{{"Title", "Stretch"}, {"Width", 300}, {"Height", 200},
                                          {"Resizeable", true}, {"MinWidth", 120}, {"MinHeight", 100},
                                          {"MaxWidth", 600}, {"MaxHeight", 500}});
    }

    void CreateControls() override
    {
        // At the 300 by 200 design, "anchored" is 20 from the right and bottom edges (300-200-80,
        // 200-150-30) and keeps those gaps. "stretched" keeps both side gaps, so a window 100
        // wider makes it 200 wide.
        CreateControlsFrom({
            {"anchored", "PushButton", {{"Left", 200}, {"Top", 150}, {"Width", 80}, {"Height", 30},
                                        {"LockRight", true}, {"LockBottom", true}, {"Caption", "Anchored"}}},
            {"stretched", "StaticText", {{"Left", 10}, {"Top", 10}, {"Width", 100}, {"Height", 20},
                                         {"LockLeft", true}, {"LockRight", true}, {"Text", "Stretched"}}},
        });
    }
};

inline Ref<StretchWindow> Stretch()
{
    return ImplicitWindow<StretchWindow>();
}
