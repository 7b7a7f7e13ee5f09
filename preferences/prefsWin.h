#pragma once

#include "platform/runtime/ClassTable.h"
#include "platform/windows/Window.h"

// The preferences window. For now only the window itself: its controls and
// their handlers are not built yet.
class prefsWin : public Window {
public:
    explicit prefsWin(NewObjectKey key);

    static constexpr const char* RegisteredClassName = "prefsWin.prefsWin";
    static ClassInfo ctblinit();

protected:
    void Layout() override;
};

Ref<class prefsWin> prefsWin();
