#include "preferences/prefsWin.h"

#include "app/App.h"
#include "app/prefsModule.h"
#include "platform/core/Text.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/files/FolderItem.h"
#include "platform/plugins/RegEx.h"

prefsWin::prefsWin(NewObjectKey key) : Window(key, RegisteredClassName) { }

void prefsWin::CreateControls()
{
    CreateControls0();
}

void prefsWin::Event_Open()
{
    auto app = App();
    prefsModule::getPrefs();
    destField()->SetText(app->destFolder);
    if (SameText(app->fileType, "jpg"))
        jpgBtn()->SetValue(true);
    else if (SameText(app->fileType, "png"))
        pngBtn()->SetValue(true);
    else if (SameText(app->fileType, "pct"))
        pictBtn()->SetValue(true);
    suffixBox()->SetValue(app->suffix);
    nameField()->SetText(app->fileName);
    const bool saveAs = SameText(app->saveAs, "true");
    saveAsBox()->SetValue(saveAs);
    EnableFilingControls(!saveAs);
    delayField()->SetText(app->currentDelayTime);
    if (app->currentDelayTime.empty()) {
        app->currentDelayTime = "5";
        delayField()->SetText("5");
    }
}

// The format buttons store their token at once, whatever their value.
void prefsWin::jpgBtn_Action()
{
    App()->fileType = "JPG";
}

void prefsWin::pngBtn_Action()
{
    App()->fileType = "PNG";
}

void prefsWin::pictBtn_Action()
{
    App()->fileType = "pct";
}

// "Browse...": the chosen folder only goes into the field; the setting
// follows with "Save Settings".
void prefsWin::PushButton1_Action()
{
    if (auto folder = SelectFolder())
        destField()->SetText(folder->AbsolutePath());
}

void prefsWin::saveAsBox_Action()
{
    const bool ticked = saveAsBox()->Value();
    EnableFilingControls(!ticked);
    App()->saveAs = ticked ? "true" : "false";
}

void prefsWin::EnableFilingControls(bool enabled)
{
    const Ref<RectControl> controls[] = {nameField(), suffixBox(), destField(), jpgBtn(),
                                         pngBtn(),    pictBtn(),   PushButton1()};
    for (const Ref<RectControl>& control : controls)
        control->SetEnabled(enabled);
}

// The delay takes digits only. The stored setting is put back, not the text
// before the last keystroke; putting it back raises no SelChange, so a
// setting that itself holds a non-digit brings the message only once per
// edit.
void prefsWin::delayField_SelChange()
{
    RegEx nonDigit;
    nonDigit.SetSearchPattern("[\\D]");
    if (!nonDigit.Search(delayField()->Text()))
        return;
    MsgBox("Please only type numbers here.");
    delayField()->SetText(App()->currentDelayTime);
}

// "Cancel", like the close box, keeps what the format buttons, the save-as
// box and the window's opening already put into the settings.
void prefsWin::PushButton3_Action()
{
    ::prefsWin()->Close();
}

Ref<class prefsWin> prefsWin()
{
    return ImplicitWindow<class prefsWin>();
}
