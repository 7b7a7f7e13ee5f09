#pragma once

#include "platform/controls/CheckBox.h"
#include "platform/controls/EditField.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/RadioButton.h"
#include "platform/runtime/ClassTable.h"
#include "platform/windows/Window.h"

// The preferences window: the user edits the capture settings here. The
// format buttons and the save-as box change their setting at once; the other
// fields reach the settings only through "Save Settings", which also writes
// the preferences file.
class prefsWin : public Window {
public:
    explicit prefsWin(NewObjectKey key);

    static constexpr const char* RegisteredClassName = "prefsWin.prefsWin";
    static ClassInfo ctblinit();

    void jpgBtn_Action();
    void pngBtn_Action();
    void PushButton1_Action();
    void pictBtn_Action();
    void PushButton2_Action();
    void PushButton3_Action();
    void saveAsBox_Action();
    void delayField_SelChange();

    // The controls, by their names.
    Ref<RadioButton> jpgBtn() const { return ControlNamed<RadioButton>("jpgBtn"); }
    Ref<RadioButton> pngBtn() const { return ControlNamed<RadioButton>("pngBtn"); }
    Ref<EditField> nameField() const { return ControlNamed<EditField>("nameField"); }
    Ref<CheckBox> suffixBox() const { return ControlNamed<CheckBox>("suffixBox"); }
    Ref<EditField> destField() const { return ControlNamed<EditField>("destField"); }
    Ref<PushButton> PushButton1() const { return ControlNamed<PushButton>("PushButton1"); }
    Ref<RadioButton> pictBtn() const { return ControlNamed<RadioButton>("pictBtn"); }
    Ref<PushButton> PushButton2() const { return ControlNamed<PushButton>("PushButton2"); }
    Ref<PushButton> PushButton3() const { return ControlNamed<PushButton>("PushButton3"); }
    Ref<CheckBox> saveAsBox() const { return ControlNamed<CheckBox>("saveAsBox"); }
    Ref<EditField> delayField() const { return ControlNamed<EditField>("delayField"); }

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;

private:
    void CreateControls0();
    // The seven controls that a save through a dialog makes pointless: the
    // name, the extension choice, the folder and the format.
    void EnableFilingControls(bool enabled);
    // What "Save Settings" needs of the capture window before it copies
    // anything.
    void OpenCaptureWindowFirst();
};

// The preferences window's accessor: its one instance, built when there is
// none.
Ref<class prefsWin> prefsWin();
