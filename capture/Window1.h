#pragma once

#include "platform/controls/BevelButton.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/RadioButton.h"
#include "platform/controls/StaticText.h"
#include "platform/controls/Timer.h"
#include "platform/menus/MenuItem.h"
#include "platform/runtime/ClassTable.h"
#include "platform/windows/Window.h"

class FolderItem;

// The capture window: the system's main window. The user picks a capture
// mode and its options here and starts a capture.
class Window1 : public Window {
public:
    explicit Window1(NewObjectKey key);

    static constexpr const char* RegisteredClassName = "Window1.Window1";
    static ClassInfo ctblinit();

    // The timer through which the window owns its timed capture.
    class Timer1 : public ::Timer {
    public:
        static constexpr const char* RegisteredClassName = "Window1.Timer1";
        static ClassInfo ctblinit();
        const char* ClassName() const override { return RegisteredClassName; }

        // The control-array index; this timer belongs to no array.
        std::int32_t Index = -2147483648;
    };

    void captureBtn_Action();
    void screenBtn_Action();
    void windowBtn_Action();
    void sectionBtn_Action();
    void BevelButton1_Action();
    void timedCaptureBtn_Action();
    void Timer1_Action();

    // The window's menu items, found by Name in its menu bar; nil when no
    // item bears the Name.
    Ref<MenuItem> winmenu() const;
    Ref<AppleMenuItem> AppleAboutPixelharvester() const;
    Ref<MenuItem> openWin() const;
    Ref<MenuItem> EditMenu() const;
    Ref<MenuItem> EditClear() const;
    Ref<MenuItem> EditPaste() const;
    Ref<MenuItem> EditCopy() const;
    Ref<MenuItem> EditCut() const;
    Ref<MenuItem> UntitledMenu0() const;
    Ref<MenuItem> EditUndo() const;
    Ref<MenuItem> FileMenu() const;
    Ref<MenuItem> FileTidemarkwriterInfo() const;
    Ref<MenuItem> FileOpenCaptureWindow() const;
    Ref<MenuItem> Preferences() const;
    Ref<QuitMenuItem> FileQuit() const;

    // The controls, by their names.
    Ref<PushButton> captureBtn() const { return ControlNamed<PushButton>("captureBtn"); }
    Ref<RadioButton> screenBtn() const { return ControlNamed<RadioButton>("screenBtn"); }
    Ref<RadioButton> windowBtn() const { return ControlNamed<RadioButton>("windowBtn"); }
    Ref<RadioButton> sectionBtn() const { return ControlNamed<RadioButton>("sectionBtn"); }
    Ref<BevelButton> BevelButton1() const { return ControlNamed<BevelButton>("BevelButton1"); }
    Ref<CheckBox> captionBtn() const { return ControlNamed<CheckBox>("captionBtn"); }
    Ref<CheckBox> timedCaptureBtn() const { return ControlNamed<CheckBox>("timedCaptureBtn"); }
    Ref<class Timer1> Timer1() const { return ControlNamed<class Timer1>("Timer1"); }
    Ref<StaticText> delayNum() const { return ControlNamed<StaticText>("delayNum"); }

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
    void Event_Close() override;

private:
    void CreateControls0();
    // The two ways a Capture click files its capture.
    void FileCaptureDirectly(const Ref<FolderItem>& desktopCapture, const Ref<FolderItem>& dest,
                             const std::string& name);
    void SaveCaptureThroughDialog(const Ref<FolderItem>& desktopCapture, const std::string& name);
    // What the two modes that allow a caption do when selected.
    void CaptionModeSelected();
    template <class Item>
    Ref<Item> MenuItemNamed(const std::string& name) const;
};

// The capture window's accessor: its one instance, built when there is none.
Ref<class Window1> Window1();
