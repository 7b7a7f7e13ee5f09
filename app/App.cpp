/*
 * Registers the application class under its name, with the names of its methods, properties and
 * events. It writes the settings to the preferences file when the Close event arrives and answers
 * each menu command by showing a window. The free function App() hands back the registered
 * application object as this class, for every other part to use.
 */
#include "app/App.h"

#include "app/prefsModule.h"
#include "capture/Window1.h"
#include "info/aboutWin.h"
#include "info/adWindow.h"
#include "platform/runtime/Runtime.h"
#include "preferences/prefsWin.h"

#include <typeinfo>

App::App(NewObjectKey) { }

// The property list gives each public settings field a type tag. The events list ties the Close
// event to Event_Close.
ClassInfo App::ctblinit()
{
    return {
        .name = RegisteredClassName,
        .base = "Application",
        .methods = {"NewDocument", "OpenDocument", "DoEvents", "_AddMenuHandler", "_AddPollableObject",
                    "_RemovePollableObject", "AddTrayItem", "RemoveTrayItem", "YieldToNextThread",
                    "SleepCurrentThread", "_DoSingleEvent", "_EnableMenuItems", "_CallOpen", "_HandleMenuCommand",
                    "_LoadPictureFromBundle", "_LoadBundleSound", "__DependencyList", "Event_Close",
                    "openWin_Action", "AppleAboutPixelharvester_Action", "Preferences_Action",
                    "FileOpenCaptureWindow_Action", "FileTidemarkwriterInfo_Action"},
        .properties = {{"Num", "i4"}, {"fileName", "s"}, {"destFolder", "s"}, {"suffix", "b"},
                       {"fileType", "s"}, {"saveAs", "s"}, {"currentDelayTime", "s"}, {"dontShowAd", "s"}},
        .events = {{"Close", "Event_Close"}},
    };
}

void App::Event_Close()
{
    // savePrefs reads every value through App(), so the application object must still be
    // registered when Close runs.
    prefsModule::savePrefs();
}

// This handler and FileOpenCaptureWindow_Action show the same window: one serves the Window menu
// item, the other the File menu item.
bool App::openWin_Action()
{
    ::Window1()->Show();
    return false;
}

bool App::AppleAboutPixelharvester_Action()
{
    ::aboutWin()->Show();
    return false;
}

bool App::Preferences_Action()
{
    ::prefsWin()->Show();
    return false;
}

bool App::FileOpenCaptureWindow_Action()
{
    ::Window1()->Show();
    return false;
}

bool App::FileTidemarkwriterInfo_Action()
{
    ::adWindow()->Show();
    return false;
}

Ref<class App> App()
{
    auto app = std::dynamic_pointer_cast<class App>(GetAppObject());
    // A null cast result is turned into std::bad_cast, so every caller may dereference the result
    // without checking it.
    if (!app)
        throw std::bad_cast();
    return app;
}
