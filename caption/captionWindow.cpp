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

const PropertyList Shown = Unlocked + PropertyList{{"Enabled", true}, {"Visible", true}, {"TabStop", true}};
const PropertyList Button = Shown + SystemFont(12) + PropertyList{{"Default", false}, {"Cancel", false}};

// In creation order, which is also the tab order.
const std::vector<ControlDesign> captionWindowControls = {
    {"captionField", "EditField", Shown + SystemFont(12) + Bounds(17, 442, 607, 28)
                                      + PropertyList{{"Text", ""}, {"Multiline", false}, {"Alignment", 2},
                                                     {"Border", true}, {"ReadOnly", false}, {"Password", false},
                                                     {"LimitText", 0}, {"TextColor", RGB(0, 0, 0)},
                                                     {"BackColor", RGB(255, 255, 255)}}},
    {"saveBtn", "PushButton", Button + Bounds(541, 490, 82, 20) + PropertyList{{"Caption", "Save"}}},
    {"CancelBtn", "PushButton", Button + Bounds(442, 490, 82, 20) + PropertyList{{"Caption", "Cancel"}}},
    {"Canvas1", "Canvas", Shown + Bounds(17, 14, 606, 415)},
};

}

captionWindow::captionWindow(NewObjectKey key) : Window(key, RegisteredClassName) { }

ClassInfo captionWindow::ctblinit()
{
    return {
        .name = RegisteredClassName,
        .base = "Window",
        .methods = {"Layout", "CreateControls", "CreateControls0"},
        .events = {{"Layout", "Layout"}, {"CreateControls", "CreateControls"}},
    };
}

void captionWindow::Layout()
{
    SetProperties(*this, captionWindowDesign);
}

void captionWindow::CreateControls()
{
    CreateControls0();
}

void captionWindow::CreateControls0()
{
    CreateControlsFrom(captionWindowControls);
}

Ref<class captionWindow> captionWindow()
{
    return ImplicitWindow<class captionWindow>();
}
