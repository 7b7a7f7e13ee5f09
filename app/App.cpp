#include "app/App.h"

#include "app/prefsModule.h"
#include "platform/runtime/Runtime.h"

#include <typeinfo>

App::App(NewObjectKey) { }

ClassInfo App::ctblinit()
{
    return {
        .name = RegisteredClassName,
        .base = "Application",
        .methods = {"NewDocument", "OpenDocument", "DoEvents", "_AddMenuHandler", "_AddPollableObject",
                    "_RemovePollableObject", "AddTrayItem", "RemoveTrayItem", "YieldToNextThread",
                    "SleepCurrentThread", "_DoSingleEvent", "_EnableMenuItems", "_CallOpen", "_HandleMenuCommand",
                    "_LoadPictureFromBundle", "_LoadBundleSound", "__DependencyList", "Event_Close"},
        .properties = {{"Num", "i4"}, {"fileName", "s"}, {"destFolder", "s"}, {"suffix", "b"},
                       {"fileType", "s"}, {"saveAs", "s"}, {"currentDelayTime", "s"}, {"dontShowAd", "s"}},
        .events = {{"Close", "Event_Close"}},
    };
}

void App::Event_Close()
{
    prefsModule::savePrefs();
}

Ref<class App> App()
{
    auto app = std::dynamic_pointer_cast<class App>(GetAppObject());
    if (!app)
        throw std::bad_cast();
    return app;
}
