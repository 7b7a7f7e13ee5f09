// The promotion window and its design: the window, its seven controls in
// creation order (which is also their tab order), and the handlers bound to
// their events.

#include "info/adWindow.h"

#include "app/App.h"
#include "app/BundlePictures.h"
#include "platform/core/Text.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/windows/DesignHelpers.h"

namespace {

const PropertyList adWindowDesign = DocumentWindow + PropertyList{
    {"Title", "Shameless Plug for Tidemarkwriter"},
    {"Width", 408},
    {"Height", 482},
    {"Resizeable", false},
    {"CloseButton", true},
    {"MinimizeButton", true},
    {"MaximizeButton", false},
};

// Two lines with an empty one between them.
const char* const ThankYouText =
    "Thanks for using Pixelharvester. \r"
    "\r"
    "If you need captions and transcripts for your movies, try Tidemarkwriter: download a free, fully "
    "functional 14-day demo with the button below.";

// Four lines and a closing carriage return.
const char* const FeatureText =
    "Tidemarkwriter is so simple that anyone can create captions. Watch a short video on our web site with "
    "the button below, and have your captions within minutes.\r"
    "\r"
    "Creates captions in many formats, including:\r"
    "video-sharing web sites, television broadcast, video disc authoring, web video players, timed-text "
    "formats and movie text tracks. It can even embed the captions in your movie automatically.\r";

const char* const Slogan =
    "Why pay a high price to send your movies out to be captioned when you can DO IT YOURSELF?";

// What the window's controls have in common: none follows a resize, and
// every one but the labels takes the keyboard.
const PropertyList Shown = Unlocked + PropertyList{{"Enabled", true}, {"Visible", true}};
const PropertyList Focusable = Shown + PropertyList{{"TabStop", true}};
const PropertyList Label = Shown + PropertyList{{"TextAlign", 0}, {"Multiline", true}};
const PropertyList Bevel = Focusable + PropertyList{{"Value", false}, {"Bevel", 3}, {"CaptionAlign", 3},
                                                    {"CaptionPlacement", 1}, {"ButtonType", 0}};

const std::vector<ControlDesign> adWindowControls = {
    {"StaticText1", "StaticText", Label + SystemFont(0) + Bounds(165, 36, 223, 122)
                                      + PropertyList{{"Text", ThankYouText}, {"TextColor", RGB(84, 92, 184)}}},
    {"BevelButton1", "BevelButton", Bevel + SystemFont(14) + Bounds(20, 375, 368, 33)
                                        + PropertyList{{"Caption", "Yes, let me try Tidemarkwriter today!"}}},
    {"CheckBox1", "CheckBox", Focusable + SystemFont(0) + Bounds(20, 438, 226, 20)
                                  + PropertyList{{"Caption", "Don't show this message again"}, {"Value", false}}},
    {"BevelButton2", "BevelButton", Bevel + SystemFont(0) + Bounds(303, 436, 83, 22)
                                        + PropertyList{{"Caption", "Close"}}},
    {"Canvas1", "Canvas", Focusable + Bounds(20, 28, 127, 130)},
    {"StaticText2", "StaticText", Label + SystemFont(11) + Bounds(20, 177, 366, 128)
                                      + PropertyList{{"Text", FeatureText}, {"TextColor", RGB(0, 0, 0)}}},
    {"StaticText3", "StaticText", Label + SystemFont(14) + Bounds(19, 315, 367, 48)
                                      + PropertyList{{"Text", Slogan}, {"TextColor", RGB(228, 36, 30)}}},
};

const std::vector<EventBinding<class adWindow>> adWindowHandlers = {
    {"BevelButton1", "Action", &adWindow::BevelButton1_Action},
    {"CheckBox1", "Action", &adWindow::CheckBox1_Action},
    {"BevelButton2", "Action", &adWindow::BevelButton2_Action},
};

}

adWindow::adWindow(NewObjectKey key) : Window(key, RegisteredClassName) { }

ClassInfo adWindow::ctblinit()
{
    return {
        .name = RegisteredClassName,
        .base = "Window",
        .methods = {"Layout", "CreateControls", "CreateControls0", "BevelButton1_Action", "CheckBox1_Action",
                    "BevelButton2_Action", "Event_Open"},
        .events = {{"Layout", "Layout"}, {"CreateControls", "CreateControls"}, {"Open", "Event_Open"}},
    };
}

void adWindow::Layout()
{
    SetProperties(*this, adWindowDesign);
}

void adWindow::CreateControls()
{
    CreateControls0();
}

void adWindow::CreateControls0()
{
    CreateControlsFrom(adWindowControls, BackdropBeforeDesign("Canvas1", twlogo));
    InstallHandlers(this, adWindowHandlers);
}

// Whoever switched the window off at start sees no check box: the setting
// cannot be switched back on from here. A shown box always starts unticked.
void adWindow::Event_Open()
{
    if (SameText(App()->dontShowAd, "true"))
        CheckBox1()->SetVisible(false);
}

// The try button. Whether a browser opened the page is not known here; the
// window closes all the same, and the setting stays as it was.
void adWindow::BevelButton1_Action()
{
    ShowURL(TidemarkwriterPage);
    ::adWindow()->Close();
}

void adWindow::CheckBox1_Action()
{
    if (CheckBox1()->Value()) {
        App()->dontShowAd = "true";
        MsgBox(WontSeeAgain);
    } else {
        App()->dontShowAd = "false";
    }
}

void adWindow::BevelButton2_Action()
{
    ::adWindow()->Close();
}

Ref<class adWindow> adWindow()
{
    return ImplicitWindow<class adWindow>();
}
