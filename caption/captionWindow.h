#pragma once

#include "caption/BoundCapture.h"
#include "platform/controls/Canvas.h"
#include "platform/controls/EditField.h"
#include "platform/controls/PushButton.h"
#include "platform/runtime/ClassTable.h"
#include "platform/windows/Window.h"

#include <optional>

class Graphics;

// The caption editor: shows a fresh capture, takes a one-line caption for
// it, stamps the caption into a band at the bottom of the picture and saves
// the result where the capture lies. Only the capture pipeline opens it, on
// a capture that it then binds it to.
class captionWindow : public Window {
public:
    explicit captionWindow(NewObjectKey key);

    static constexpr const char* RegisteredClassName = "captionWindow.captionWindow";
    static ClassInfo ctblinit();

    Ref<EditField> captionField() const { return ControlNamed<EditField>("captionField"); }
    Ref<PushButton> saveBtn() const { return ControlNamed<PushButton>("saveBtn"); }
    Ref<PushButton> CancelBtn() const { return ControlNamed<PushButton>("CancelBtn"); }
    Ref<Canvas> Canvas1() const { return ControlNamed<Canvas>("Canvas1"); }

    void saveBtn_Action();
    void CancelBtn_Action();
    void Canvas1_Paint(Ref<Graphics> g);

    // Binds the editor to the capture that its canvas now shows; a later
    // capture set up while the editor is open binds it anew.
    void BindTo(BoundCapture capture) { m_capture = std::move(capture); }

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;

private:
    void CreateControls0();

    std::optional<BoundCapture> m_capture;
};

// The caption editor's accessor: its one instance, built when there is none.
Ref<class captionWindow> captionWindow();
