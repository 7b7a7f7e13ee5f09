// The about window and its design: the window, its four controls in creation
// order (which is also their tab order), and the handler of its button.

#include "info/aboutWin.h"

#include "app/BundlePictures.h"
#include "platform/windows/DesignHelpers.h"

namespace {

// Unlike the capture window, this one can be resized and has close, minimize and maximize buttons.
const PropertyList aboutWinDesign = DocumentWindow + PropertyList{
    {"Title", "About Pixelharvester"},
    {"Width", 320},
    {"Height", 453},
    {"Resizeable", true},
    {"CloseButton", true},
    {"MinimizeButton", true},
    {"MaximizeButton", true},
};

// Nine lines and a closing carriage return.
const char* const AboutText =
    "Version 1.5   \r"
    "Copyright © 2006-2011 brindlecrest\r"
    "maker@example.com\r"
    "\r"
    "Pixelharvester spares you remembering the key commands for each kind of screen capture. It saves your "
    "captures as JPEG, PNG or PICT, lets you add a short caption to a picture right after capturing it, and "
    "gives each capture its default name or, with \"Save-as after capture\" ticked in the preferences, lets "
    "you name them one by one.\r"
    "\r"
    "Pixelharvester is free for everyone to use. Donations through an online payment service are gratefully "
    "accepted at the e-mail address above. \r"
    "\r"
    "https://www.example.com/pixelharvester/\r";

// What the window's controls have in common.
const PropertyList Shown = Unlocked + PropertyList{{"Enabled", true}, {"Visible", true}};
const PropertyList Focusable = Shown + PropertyList{{"TabStop", true}};
// Each label sets its own font and alignment. The title uses size 18 and is centred with alignment
// 1; the about text uses size 11 with alignment 0.
const PropertyList Label = Shown + PropertyList{{"TextColor", RGB(0, 0, 0)}, {"Multiline", true}};

// The list sets no picture for Canvas1; its backdrop comes from CreateControls0.
const std::vector<ControlDesign> aboutWinControls = {
    // The title keeps its distance from the bottom edge when the window is
    // resized; everything else stays where it is.
    {"StaticText1", "StaticText", Label + PropertyList{{"LockBottom", true}} + SystemFont(18) + Bounds(16, 14, 279, 22)
                                      + PropertyList{{"Text", "Pixelharvester\r\r"}, {"TextAlign", 1}}},
    {"StaticText2", "StaticText", Label + SystemFont(11) + Bounds(16, 183, 289, 232)
                                      + PropertyList{{"Text", AboutText}, {"TextAlign", 0}}},
    {"Canvas1", "Canvas", Focusable + Bounds(93, 40, 134, 131)},
    {"BevelButton1", "BevelButton", Focusable + SystemFont(0) + Bounds(236, 413, 60, 22)
                                        + PropertyList{{"Caption", "Close"}, {"Value", false}, {"Bevel", 3},
                                                       {"CaptionAlign", 3}, {"CaptionPlacement", 1},
                                                       {"ButtonType", 0}}},
};

// BevelButton1 is the only control with a handler; the labels and the canvas react to nothing.
const std::vector<EventBinding<class aboutWin>> aboutWinHandlers = {
    {"BevelButton1", "Action", &aboutWin::BevelButton1_Action},
};

}

// The window registers under RegisteredClassName, the same name that ctblinit reports.
aboutWin::aboutWin(NewObjectKey key) : Window(key, RegisteredClassName) { }

// The class-table entry maps the Layout and CreateControls events to the methods of the same
// names. No Open event is listed, so nothing runs when the window opens.
ClassInfo aboutWin::ctblinit()
{
    return {
        .name = RegisteredClassName,
        .base = "Window",
        .methods = {"Layout", "CreateControls", "CreateControls0", "BevelButton1_Action"},
        .events = {{"Layout", "Layout"}, {"CreateControls", "CreateControls"}},
    };
}

void aboutWin::Layout()
{
    SetProperties(*this, aboutWinDesign);
}

void aboutWin::CreateControls()
{
    // CreateControls0 is private, so this override is its only caller shown.
    CreateControls0();
}

void aboutWin::CreateControls0()
{
    // Canvas1 gets extra set-up from phv in the bundle's pictures, passed along with the control
    // list. The handler is installed only after the controls exist.
    CreateControlsFrom(aboutWinControls, BackdropBeforeDesign("Canvas1", phv));
    InstallHandlers(this, aboutWinHandlers);
}

// The button closes the window through its accessor. By the accessor's header comment, that is the
// window's one instance.
void aboutWin::BevelButton1_Action()
{
    ::aboutWin()->Close();
}

Ref<class aboutWin> aboutWin()
{
    // The first call builds the window; later calls return the same instance until there is none
    // again.
    return ImplicitWindow<class aboutWin>();
}
