// The preferences window's design: the window, its controls in creation
// order (which is also their tab order), and the handlers bound to their
// events; and the class table that describes them.

#include "preferences/prefsWin.h"

#include "platform/windows/DesignHelpers.h"

namespace {

const PropertyList prefsWinDesign = DocumentWindow + PropertyList{
    {"Title", "Pixelharvester Preferences"},
    {"Width", 505},
    {"Height", 233},
    {"Resizeable", true},
    {"CloseButton", true},
    {"MinimizeButton", true},
    {"MaximizeButton", true},
};

// What every control of the window has in common. None is locked to an
// edge, so a resize leaves them all where they are.
const PropertyList Shown = Unlocked + PropertyList{{"Enabled", true}, {"Visible", true}};
const PropertyList Focusable = Shown + PropertyList{{"TabStop", true}};
const PropertyList Button = Focusable + SystemFont(12);
// No push button of the window is its default button.
const PropertyList Push = Button + PropertyList{{"Default", false}};
// Plain one-line fields: black on white with a border, editable, no limit;
// Tab moves on to the next control, and the focus shows.
const PropertyList Field = Focusable + PropertyList{{"Multiline", false}, {"Border", true}, {"ReadOnly", false},
                                                    {"Password", false}, {"LimitText", 0}, {"AcceptTabs", false},
                                                    {"UseFocusRing", true}, {"TextColor", RGB(0, 0, 0)},
                                                    {"BackColor", RGB(255, 255, 255)}};
const PropertyList Label = Shown + PropertyList{{"TextAlign", 0}, {"TextColor", RGB(0, 0, 0)}, {"Multiline", false}};

const std::vector<ControlDesign> prefsWinControls = {
    //  name            class                        left top  width height
    {"jpgBtn", "RadioButton", Button + Bounds(16, 110, 99, 20)
                                  + PropertyList{{"Caption", "Save as JPG"}, {"Value", true}}},
    {"pngBtn", "RadioButton", Button + Bounds(135, 110, 103, 20)
                                  + PropertyList{{"Caption", "Save as PNG"}, {"Value", false}}},
    {"nameField", "EditField", Field + SystemFont(12) + Bounds(84, 14, 173, 22)
                                   + PropertyList{{"Text", "screen.jpg"}, {"Alignment", 0}}},
    {"StaticText1", "StaticText", Label + SystemFont(12) + Bounds(20, 16, 68, 20) + PropertyList{{"Text", "File name:"}}},
    {"suffixBox", "CheckBox", Button + Bounds(274, 14, 173, 25)
                                  + PropertyList{{"Caption", "Include suffix with name"}, {"Value", true}}},
    {"destField", "EditField", Field + SystemFont(12) + Bounds(128, 53, 278, 22)
                                   + PropertyList{{"Text", ""}, {"Alignment", 0}}},
    {"PushButton1", "PushButton", Push + Bounds(418, 54, 69, 20) + PropertyList{{"Caption", "Browse..."}}},
    {"StaticText2", "StaticText", Label + SystemFont(12) + Bounds(16, 54, 119, 20)
                                      + PropertyList{{"Text", "Destination folder:"}}},
    {"pictBtn", "RadioButton", Button + Bounds(260, 110, 104, 20)
                                   + PropertyList{{"Caption", "Save as PICT"}, {"Value", false}}},
    {"PushButton2", "PushButton", Push + Bounds(380, 192, 97, 20) + PropertyList{{"Caption", "Save Settings"}}},
    {"PushButton3", "PushButton", Push + Bounds(283, 193, 78, 20) + PropertyList{{"Caption", "Cancel"}}},
    {"Separator1", "Separator", Focusable + Bounds(16, 88, 471, 9)},
    {"saveAsBox", "CheckBox", Button + Bounds(16, 192, 241, 21)
                                  + PropertyList{{"Caption", "Save-as after capture"}, {"Value", false}}},
    {"delayField", "EditField", Field + SystemFont(0) + Bounds(58, 150, 31, 22)
                                    + PropertyList{{"Text", "5"}, {"Alignment", 2}}},
    // The blanks after "Delay" leave room for delayField, which lies over
    // this label. The design's eleven were measured in a wider face: in
    // the windows' face at the default size they end 5 pixels before the
    // field does, so "seconds" ran into it. Fifteen leave a gap after the
    // field (8 pixels) close to the one before it (12). The blanks concern
    // this label alone, where a larger default size would move the texts
    // of size 0 in the other windows too.
    {"StaticText3", "StaticText", Label + SystemFont(0) + Bounds(16, 151, 347, 20)
                                      + PropertyList{{"Text", "Delay               seconds before full screen timed capture"}}},
};

const std::vector<EventBinding<class prefsWin>> prefsWinHandlers = {
    {"jpgBtn", "Action", &prefsWin::jpgBtn_Action},
    {"pngBtn", "Action", &prefsWin::pngBtn_Action},
    {"PushButton1", "Action", &prefsWin::PushButton1_Action},
    {"pictBtn", "Action", &prefsWin::pictBtn_Action},
    {"PushButton2", "Action", &prefsWin::PushButton2_Action},
    {"PushButton3", "Action", &prefsWin::PushButton3_Action},
    {"saveAsBox", "Action", &prefsWin::saveAsBox_Action},
    {"delayField", "SelChange", &prefsWin::delayField_SelChange},
};

// The window's members: each control under its name, typed by its class.
std::vector<PropertyInfo> ControlMembers()
{
    std::vector<PropertyInfo> members;
    for (const ControlDesign& control : prefsWinControls)
        members.push_back({control.name, control.className});
    return members;
}

}

ClassInfo prefsWin::ctblinit()
{
    return {
        .name = RegisteredClassName,
        .base = "Window",
        .methods = {"Layout", "CreateControls", "CreateControls0", "jpgBtn_Action", "pngBtn_Action",
                    "PushButton1_Action", "pictBtn_Action", "PushButton2_Action", "PushButton3_Action",
                    "saveAsBox_Action", "delayField_SelChange", "Event_Open"},
        .properties = ControlMembers(),
        .events = {{"Layout", "Layout"}, {"CreateControls", "CreateControls"}, {"Open", "Event_Open"}},
    };
}

void prefsWin::Layout()
{
    SetProperties(*this, prefsWinDesign);
}

void prefsWin::CreateControls0()
{
    CreateControlsFrom(prefsWinControls);
    InstallHandlers(this, prefsWinHandlers);
}
