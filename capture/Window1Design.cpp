// The capture window's design: the window, its controls in creation order
// (which is also their tab order), and the handlers bound to their events.

#include "capture/Window1.h"

#include "app/MenuBar1.h"
#include "platform/windows/DesignHelpers.h"

namespace {

// The window's own properties added to the DocumentWindow base: a fixed 245 by 353 window with a
// close button only and a white background. Layout applies them after setting the menu bar.
const PropertyList Window1Design = DocumentWindow + PropertyList{
    {"Title", "Pixelharvester"},
    {"Width", 245},
    {"Height", 353},
    {"Resizeable", false},
    {"CloseButton", true},
    {"MaximizeButton", false},
    {"MinimizeButton", false},
    {"BackColor", RGB(255, 255, 255)},
};

// What every visible control of the window has in common.
const PropertyList Shown = Unlocked + PropertyList{{"Enabled", true}, {"Visible", true}};
// Every entry in Window1Controls except the StaticText labels and Timer1 starts from Focusable, so
// the separators take a tab stop too.
const PropertyList Focusable = Shown + PropertyList{{"TabStop", true}};
// The labels use a 12-point system font, left alignment 0, black text and a single line. Each
// StaticText entry then adds its own TextSize: 10 for the two notes and 0 for delayNum.
const PropertyList Label = Shown + SystemFont(12) + PropertyList{{"TextAlign", 0}, {"TextColor", RGB(0, 0, 0)},
                                                                {"Multiline", false}};

// Tab order follows this list, not the positions on screen. screenBtn (top 125) comes before
// windowBtn (60) and sectionBtn (92). All three radio buttons start with Value false, so a Capture
// click runs no capture until one is chosen. Timer1 has no bounds. Its Period of 5000 agrees with
// delayNum's "5 sec." because captureBtn_Action sets the period to the delay in seconds times 1000
// before each capture.
const std::vector<ControlDesign> Window1Controls = {
    //  name               class            left top  width height
    {"captureBtn", "PushButton", Focusable + SystemFont(12) + Bounds(76, 286, 93, 20)
                                     + PropertyList{{"Caption", "Capture"}, {"Default", false}, {"Cancel", false}}},
    {"screenBtn", "RadioButton", Focusable + SystemFont(12) + Bounds(20, 125, 210, 20)
                                     + PropertyList{{"Caption", "Capture entire screen"}, {"Value", false}}},
    {"windowBtn", "RadioButton", Focusable + SystemFont(12) + Bounds(20, 60, 210, 20)
                                     + PropertyList{{"Caption", "Capture a window"}, {"Value", false}}},
    {"sectionBtn", "RadioButton", Focusable + SystemFont(12) + Bounds(20, 92, 210, 20)
                                      + PropertyList{{"Caption", "Capture a section of the screen"}, {"Value", false}}},
    {"Separator1", "Separator", Focusable + Bounds(20, 46, 196, 1)},
    {"BevelButton1", "BevelButton", Focusable + SystemFont(12) + Bounds(53, 13, 129, 20)
                                        + PropertyList{{"Caption", "Change Preferences"}, {"Value", false},
                                                       {"Bevel", 3}, {"CaptionAlign", 3}, {"CaptionPlacement", 1},
                                                       {"ButtonType", 0}, {"AcceptFocus", false}}},
    {"captionBtn", "CheckBox", Focusable + SystemFont(12) + Bounds(20, 230, 196, 20)
                                   + PropertyList{{"Caption", "Add caption after capture"}, {"Value", false}}},
    {"Separator2", "Separator", Focusable + Bounds(20, 163, 204, 9)},
    {"StaticText1", "StaticText", Label + Bounds(30, 253, 184, 15)
                                      + PropertyList{{"Text", "(Window and Section modes only)"}, {"TextSize", 10}}},
    {"timedCaptureBtn", "CheckBox", Focusable + SystemFont(12) + Bounds(21, 179, 135, 20)
                                        + PropertyList{{"Caption", "Timed capture after"}, {"Value", false}}},
    {"StaticText2", "StaticText", Label + Bounds(30, 204, 200, 14)
                                      + PropertyList{{"Text", "Allows menu capture (Entire screen only)"},
                                                     {"TextSize", 10}}},
    {"Timer1", "Window1.Timer1", {{"Mode", 0}, {"Period", 5000}}},
    {"delayNum", "StaticText", Label + Bounds(160, 178, 62, 20) + PropertyList{{"Text", "5 sec."}, {"TextSize", 0}}},
};

// Each binding names a control from Window1Controls. captionBtn gets no handler because
// captureBtn_Action reads its value only when a capture is filed.
const std::vector<EventBinding<class Window1>> Window1Handlers = {
    {"captureBtn", "Action", &Window1::captureBtn_Action},
    {"screenBtn", "Action", &Window1::screenBtn_Action},
    {"windowBtn", "Action", &Window1::windowBtn_Action},
    {"sectionBtn", "Action", &Window1::sectionBtn_Action},
    {"BevelButton1", "Action", &Window1::BevelButton1_Action},
    {"timedCaptureBtn", "Action", &Window1::timedCaptureBtn_Action},
    {"Timer1", "Action", &Window1::Timer1_Action},
};

}

// The menu bar is set before the window's properties are applied.
void Window1::Layout()
{
    SetMenuBar(::MenuBar1());
    SetProperties(*this, Window1Design);
}

void Window1::CreateControls0()
{
    // The handlers are installed only after the controls exist, because each binding refers to its
    // control by name.
    CreateControlsFrom(Window1Controls);
    InstallHandlers(this, Window1Handlers);
}
