// The caption editor's design: the window, its controls in creation order
// (which is also their tab order), and the handlers bound to their events.

#include "caption/captionWindow.h"

#include "platform/windows/DesignHelpers.h"

namespace {

const PropertyList captionWindowDesign = DocumentWindow + PropertyList{
    {"Title", "Add A Caption"},
    {"Width", 635},
    {"Height", 530},
    {"Resizeable", true},
    {"CloseButton", true},
    {"MaximizeButton", true},
    {"MinimizeButton", true},
};

// What every control of the window has in common: no control moves or
// grows when the user resizes the window.
const PropertyList Shown = Unlocked + PropertyList{{"Enabled", true}, {"Visible", true}, {"TabStop", true}};
const PropertyList Button = Shown + SystemFont(12) + PropertyList{{"Default", false}, {"Cancel", false}};

const std::vector<ControlDesign> captionWindowControls = {
    //  name            class         left top  width height
    {"captionField", "EditField", Shown + SystemFont(12) + Bounds(17, 442, 607, 28)
                                      + PropertyList{{"Text", ""}, {"Multiline", false}, {"Alignment", 2},
                                                     {"Border", true}, {"Password", false}, {"ReadOnly", false},
                                                     {"LimitText", 0}, {"AcceptTabs", false},
                                                     {"TextColor", RGB(0, 0, 0)}, {"BackColor", RGB(255, 255, 255)},
                                                     {"UseFocusRing", true}}},
    {"saveBtn", "PushButton", Button + Bounds(541, 490, 82, 20) + PropertyList{{"Caption", "Save"}}},
    {"CancelBtn", "PushButton", Button + Bounds(442, 490, 82, 20) + PropertyList{{"Caption", "Cancel"}}},
    {"Canvas1", "Canvas", Shown + Bounds(17, 14, 606, 415)},
};

const std::vector<EventBinding<class captionWindow>> captionWindowHandlers = {
    {"saveBtn", "Action", &captionWindow::saveBtn_Action},
    {"CancelBtn", "Action", &captionWindow::CancelBtn_Action},
    {"Canvas1", "Paint", &captionWindow::Canvas1_Paint},
};

}

void captionWindow::Layout()
{
    SetProperties(*this, captionWindowDesign);
}

void captionWindow::CreateControls0()
{
    CreateControlsFrom(captionWindowControls);
    InstallHandlers(this, captionWindowHandlers);
}
