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

// A closed capture window is built again when its label is written, and its
// Open event brings back the stored settings over those in memory, which
// would undo what is saved here. So it is built before anything is copied,
// and the save-as choice, which the box stored at once, is put back as the
// box shows it. The format, which its buttons also stored at once, is
// copied from them anyway.
void prefsWin::OpenCaptureWindowFirst()
{
    if (GetImplicitWindow(Window1::RegisteredClassName))
        return;
    ::Window1();
    App()->saveAs = saveAsBox()->Value() ? "true" : "false";
}
