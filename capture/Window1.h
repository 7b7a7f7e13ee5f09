#pragma once

#include "platform/runtime/ClassTable.h"
#include "platform/windows/Window.h"

// The capture window: the system's main window.
class Window1 : public Window {
public:
    explicit Window1(NewObjectKey key);

    static constexpr const char* RegisteredClassName = "Window1.Window1";
    static ClassInfo ctblinit();

protected:
    void Layout() override;
};

// The capture window's accessor: its one instance, built when there is none.
Ref<class Window1> Window1();
