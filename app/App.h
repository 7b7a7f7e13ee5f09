#pragma once

#include "platform/core/NewObject.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/ClassTable.h"

#include <cstdint>
#include <string>

// The application object: one for the life of the program, holding every
// setting. The other parts read and write the settings directly.
class App : public Application {
public:
    explicit App(NewObjectKey);

    static constexpr const char* RegisteredClassName = "App";
    static ClassInfo ctblinit();

    // The capture number put into file names; not stored.
    std::int32_t Num = 0;
    // The base name of capture files.
    std::string fileName;
    // The destination folder's absolute path, ending with "/".
    std::string destFolder;
    // Whether a filed capture shows its file-name extension.
    bool suffix = false;
    // The format token ("jpg", "png", "pct" in any letter case), also the
    // extension of capture file names.
    std::string fileType;
    // "true": captures are saved through a save dialog; "false": filed
    // directly into destFolder.
    std::string saveAs;
    // The timed-capture delay in whole seconds, as digits; may be empty.
    std::string currentDelayTime;
    // "false": the promotion window opens whenever the capture window does.
    std::string dontShowAd = "false";

    // At quit the settings are written to the preferences file.
    void Event_Close() override;

    // The menu commands, registered at start-up under their items' Names:
    // each shows its window, building it when it is closed, and returns
    // False.
    bool openWin_Action();
    bool AppleAboutPixelharvester_Action();
    bool Preferences_Action();
    bool FileOpenCaptureWindow_Action();
    bool FileTidemarkwriterInfo_Action();
};

// The application accessor: the registered application object.
Ref<class App> App();
