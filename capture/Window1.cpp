/*
 * Builds the capture window: it registers its own class and its timer's class, keeps the mode
 * buttons and the caption and timed-capture boxes consistent, seeds the settings when it opens,
 * and finds menu items by name. Screen mode allows a timed capture but no caption; window and
 * section modes allow a caption but no timed capture. Each accessor for a menu item goes through
 * MenuItemNamed, so a missing menu bar or item gives nil rather than failing.
 */
#include "capture/Window1.h"

#include "app/App.h"
#include "app/prefsModule.h"
#include "info/adWindow.h"
#include "platform/core/Text.h"
#include "platform/files/FolderItem.h"
#include "preferences/prefsWin.h"

Window1::Window1(NewObjectKey key) : Window(key, RegisteredClassName) { }

ClassInfo Window1::ctblinit()
{
    // The methods list names each handler the runtime may call by name; the events list maps the
    // window's events to Layout, CreateControls, Event_Close and Event_Open.
    return {
        .name = RegisteredClassName,
        .base = "Window",
        .methods = {"Layout", "CreateControls", "CreateControls0", "captureBtn_Action", "screenBtn_Action",
                    "windowBtn_Action", "sectionBtn_Action", "BevelButton1_Action", "timedCaptureBtn_Action",
                    "Timer1_Action", "winmenu",
                    "AppleAboutPixelharvester", "openWin", "EditMenu", "EditClear", "EditPaste", "EditCopy",
                    "EditCut", "UntitledMenu0", "EditUndo", "FileMenu", "FileTidemarkwriterInfo",
                    "FileOpenCaptureWindow", "Preferences", "FileQuit", "Event_Close", "Event_Open"},
        .events = {{"Layout", "Layout"}, {"CreateControls", "CreateControls"}, {"Close", "Event_Close"},
                   {"Open", "Event_Open"}},
    };
}

ClassInfo Window1::Timer1::ctblinit()
{
    return {
        .name = RegisteredClassName,
        .base = "Timer",
        .properties = {{"Index", "i4"}, {"ownerWindow", "Window", "Private"}},
        .create = [] { return std::make_shared<class Timer1>(); },
    };
}

void Window1::CreateControls()
{
    CreateControls0();
}

void Window1::screenBtn_Action()
{
    // A click that leaves the screen button unselected changes nothing.
    if (!screenBtn()->Value())
        return;
    // The caption box is cleared as well as disabled, so an earlier tick cannot linger into an
    // entire-screen capture.
    captionBtn()->SetValue(false);
    captionBtn()->SetEnabled(false);
    timedCaptureBtn()->SetEnabled(true);
}

void Window1::windowBtn_Action()
{
    if (windowBtn()->Value())
        CaptionModeSelected();
}

void Window1::sectionBtn_Action()
{
    if (sectionBtn()->Value())
        CaptionModeSelected();
}

void Window1::CaptionModeSelected()
{
    captionBtn()->SetEnabled(true);
    timedCaptureBtn()->SetEnabled(false);
    // Disabling alone would keep an earlier tick, so the box is also cleared.
    timedCaptureBtn()->SetValue(false);
}

void Window1::timedCaptureBtn_Action()
{
    // The screen button follows the box: a tick selects it, and clearing the tick sets it off.
    screenBtn()->SetValue(timedCaptureBtn()->Value());
}

void Window1::BevelButton1_Action()
{
    ::prefsWin()->Show();
}

void Window1::Event_Open()
{
    auto app = App();
    // Each setting gets a default before getPrefs runs; a Desktop that cannot be found leaves
    // destFolder empty.
    app->Num = 1;
    auto desktop = DesktopFolder();
    app->destFolder = desktop ? desktop->AbsolutePath() : "";
    app->fileType = "JPG";
    app->suffix = true;
    app->fileName = "screen";
    app->saveAs = "false";
    prefsModule::getPrefs();
    // The delay is shown with its unit; for example, "5" is shown as "5 secs.".
    delayNum()->SetText(app->currentDelayTime + " secs.");
    // The timer starts disabled; a Capture click is what arms it.
    Timer1()->SetEnabled(false);
    if (SameText(app->dontShowAd, "false"))
        ::adWindow()->Show();
}

void Window1::Event_Close()
{
    // Closing the capture window re-enables the openWin menu item when the menu bar holds one.
    if (auto item = openWin())
        item->SetEnabled(true);
}

template <class Item>
Ref<Item> Window1::MenuItemNamed(const std::string& name) const
{
    // Nil when there is no menu bar, when no item bears the name, or when the item found is not of
    // type Item.
    return MenuBar() ? std::dynamic_pointer_cast<Item>(MenuBar()->Lookup(name)) : nullptr;
}

Ref<MenuItem> Window1::winmenu() const { return MenuItemNamed<MenuItem>("winmenu"); }
Ref<AppleMenuItem> Window1::AppleAboutPixelharvester() const
{
    return MenuItemNamed<AppleMenuItem>("AppleAboutPixelharvester");
}
Ref<MenuItem> Window1::openWin() const { return MenuItemNamed<MenuItem>("openWin"); }
Ref<MenuItem> Window1::EditMenu() const { return MenuItemNamed<MenuItem>("EditMenu"); }
Ref<MenuItem> Window1::EditClear() const { return MenuItemNamed<MenuItem>("EditClear"); }
Ref<MenuItem> Window1::EditPaste() const { return MenuItemNamed<MenuItem>("EditPaste"); }
Ref<MenuItem> Window1::EditCopy() const { return MenuItemNamed<MenuItem>("EditCopy"); }
Ref<MenuItem> Window1::EditCut() const { return MenuItemNamed<MenuItem>("EditCut"); }
Ref<MenuItem> Window1::UntitledMenu0() const { return MenuItemNamed<MenuItem>("UntitledMenu0"); }
Ref<MenuItem> Window1::EditUndo() const { return MenuItemNamed<MenuItem>("EditUndo"); }
Ref<MenuItem> Window1::FileMenu() const { return MenuItemNamed<MenuItem>("FileMenu"); }
Ref<MenuItem> Window1::FileTidemarkwriterInfo() const { return MenuItemNamed<MenuItem>("FileTidemarkwriterInfo"); }
Ref<MenuItem> Window1::FileOpenCaptureWindow() const { return MenuItemNamed<MenuItem>("FileOpenCaptureWindow"); }
Ref<MenuItem> Window1::Preferences() const { return MenuItemNamed<MenuItem>("Preferences"); }
Ref<QuitMenuItem> Window1::FileQuit() const { return MenuItemNamed<QuitMenuItem>("FileQuit"); }

Ref<class Window1> Window1()
{
    return ImplicitWindow<class Window1>();
}
