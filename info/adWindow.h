#pragma once

#include "platform/runtime/ClassTable.h"
#include "platform/windows/Window.h"

// The promotion window. For now only the window itself: its controls and
// their handlers are not built yet.
class adWindow : public Window {
public:
    explicit adWindow(NewObjectKey key);

    static constexpr const char* RegisteredClassName = "adWindow.adWindow";
    static ClassInfo ctblinit();

protected:
    void Layout() override;
};

Ref<class adWindow> adWindow();
