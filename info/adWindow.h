#pragma once

#include "platform/controls/BevelButton.h"
#include "platform/controls/Canvas.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/StaticText.h"
#include "platform/runtime/ClassTable.h"
#include "platform/windows/Window.h"

// The promotion window for the maker's caption-authoring product,
// Tidemarkwriter: its logo and texts, a button to the product's web page,
// and the check box that keeps the window from opening at start.
class adWindow : public Window {
public:
    explicit adWindow(NewObjectKey key);

    static constexpr const char* RegisteredClassName = "adWindow.adWindow";
    static ClassInfo ctblinit();

    // The maker's web page about Tidemarkwriter, which the try button opens.
    static constexpr const char* TidemarkwriterPage = "https://www.example.com/tidemarkwriter/";
    // What ticking the check box tells the user.
    static constexpr const char* WontSeeAgain =
        "You won't see this ad again, but this window will be available under the File menu.";

    void BevelButton1_Action();
    void CheckBox1_Action();
    void BevelButton2_Action();

    // The controls, by their names.
    Ref<StaticText> StaticText1() const { return ControlNamed<StaticText>("StaticText1"); }
    Ref<BevelButton> BevelButton1() const { return ControlNamed<BevelButton>("BevelButton1"); }
    Ref<CheckBox> CheckBox1() const { return ControlNamed<CheckBox>("CheckBox1"); }
    Ref<BevelButton> BevelButton2() const { return ControlNamed<BevelButton>("BevelButton2"); }
    Ref<Canvas> Canvas1() const { return ControlNamed<Canvas>("Canvas1"); }
    Ref<StaticText> StaticText2() const { return ControlNamed<StaticText>("StaticText2"); }
    Ref<StaticText> StaticText3() const { return ControlNamed<StaticText>("StaticText3"); }

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;

private:
    void CreateControls0();
};

// The promotion window's accessor: its one instance, built when there is
// none.
Ref<class adWindow> adWindow();
