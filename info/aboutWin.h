#pragma once

#include "platform/controls/BevelButton.h"
#include "platform/controls/Canvas.h"
#include "platform/controls/StaticText.h"
#include "platform/runtime/ClassTable.h"
#include "platform/windows/Window.h"

// The about window: the program's name, its logo, who made it and what it
// is for, and a "Close" button. It reads and writes no setting.
class aboutWin : public Window {
public:
    explicit aboutWin(NewObjectKey key);

    static constexpr const char* RegisteredClassName = "aboutWin.aboutWin";
    static ClassInfo ctblinit();

    void BevelButton1_Action();

    // The controls, by their names.
    Ref<StaticText> StaticText1() const { return ControlNamed<StaticText>("StaticText1"); }
    Ref<StaticText> StaticText2() const { return ControlNamed<StaticText>("StaticText2"); }
    Ref<Canvas> Canvas1() const { return ControlNamed<Canvas>("Canvas1"); }
    Ref<BevelButton> BevelButton1() const { return ControlNamed<BevelButton>("BevelButton1"); }

protected:
    void Layout() override;
    void CreateControls() override;

private:
    void CreateControls0();
};

// The about window's accessor: its one instance, built when there is none.
Ref<class aboutWin> aboutWin();
