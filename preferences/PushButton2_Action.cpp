// "Save Settings": the window's fields go into the settings, the capture
// window's label shows the new delay, the window closes and the settings
// file is written. Nothing is checked: empty texts and a folder that does
// not exist are kept as they stand.

#include "preferences/prefsWin.h"

#include "app/App.h"
#include "app/prefsModule.h"
#include "capture/Window1.h"
#include "platform/plugins/Shell.h"

namespace {

// Makes PNG the capture tool's default format, then restarts the server
// that hands the default to the tool.
const char* const PngDefaultCommand = "defaults write com.apple.screencapture type png";
const char* const SettingsServerRestartCommand = "killall SystemUIServer";

}

void prefsWin::PushButton2_Action()
{
    OpenCaptureWindowFirst();
    auto app = App();
    app->currentDelayTime = delayField()->Text();
    ::Window1()->delayNum()->SetText(delayField()->Text() + " sec.");
    app->destFolder = destField()->Text();
    if (jpgBtn()->Value()) {
        app->fileType = "jpg";
    } else if (pngBtn()->Value()) {
        app->fileType = "png";
        Shell sh;
        sh.Execute(PngDefaultCommand);
        sh.Execute(SettingsServerRestartCommand);
        sh.Close();
    } else if (pictBtn()->Value()) {
        app->fileType = "pct";
    }
    app->suffix = suffixBox()->Value();
    app->fileName = nameField()->Text();
    ::prefsWin()->Close();
    prefsModule::savePrefs();
}

namespace {

// The seven stored settings as they stand in memory.
struct StoredSettings {
    std::string fileName;
    std::string destFolder;
    std::string fileType;
    bool suffix;
    std::string saveAs;
    std::string currentDelayTime;
    std::string dontShowAd;

    static StoredSettings OfApp()
    {
        auto app = App();
        return {app->fileName, app->destFolder, app->fileType, app->suffix,
                app->saveAs, app->currentDelayTime, app->dontShowAd};
    }

    void PutBack() const
    {
        auto app = App();
        app->fileName = fileName;
        app->destFolder = destFolder;
        app->fileType = fileType;
        app->suffix = suffix;
        app->saveAs = saveAs;
        app->currentDelayTime = currentDelayTime;
        app->dontShowAd = dontShowAd;
    }
};

}

// A closed capture window is built again when its label is written, and its
// Open event reads the stored settings over those in memory, which would
// undo every choice made since the file was read: the format and save-as
// choices, which their controls store at once, and the promotion window's
// tick. So it is built before anything is copied, from a file that holds
// what memory holds: its Open then decides on the promotion window by the
// user's latest choice. Memory is put back whatever that write achieved.
void prefsWin::OpenCaptureWindowFirst()
{
    if (GetImplicitWindow(Window1::RegisteredClassName))
        return;
    const StoredSettings inMemory = StoredSettings::OfApp();
    prefsModule::savePrefs();
    ::Window1();
    inMemory.PutBack();
}
