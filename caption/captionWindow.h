#pragma once

#include "platform/controls/Canvas.h"
#include "platform/controls/EditField.h"
#include "platform/controls/PushButton.h"
#include "platform/runtime/ClassTable.h"
#include "platform/windows/Window.h"

// The caption editor: shows a fresh capture and takes a one-line caption for
// it. For now the window and its designed controls only: Save and Cancel do
// not act yet.
class captionWindow : public Window {
public:
    explicit captionWindow(NewObjectKey key);

    static constexpr const char* RegisteredClassName = "captionWindow.captionWindow";
    static ClassInfo ctblinit();

    Ref<EditField> captionField() const { return ControlNamed<EditField>("captionField"); }
    Ref<PushButton> saveBtn() const { return ControlNamed<PushButton>("saveBtn"); }
    Ref<PushButton> CancelBtn() const { return ControlNamed<PushButton>("CancelBtn"); }
    Ref<Canvas> Canvas1() const { return ControlNamed<Canvas>("Canvas1"); }

protected:
    void Layout() override;
    void CreateControls() override;

private:
    void CreateControls0();
};

Ref<class captionWindow> captionWindow();
