#pragma once

#include "platform/core/NewObject.h"
#include "platform/menus/MenuItem.h"
#include "platform/runtime/ClassTable.h"

// The one menu bar: File, Edit and Window. It is the application's menu bar
// and the capture window's.
class MenuBar1 : public MenuBar {
public:
    explicit MenuBar1(NewObjectKey);

    static constexpr const char* RegisteredClassName = "MenuBar1.MenuBar1";
    static ClassInfo ctblinit();
    const char* ClassName() const override { return RegisteredClassName; }

    // Builds the whole tree through the three builders.
    void Constructor();
    // The File, Edit and Window menus.
    void Untitled1();
    void Untitled2();
    void Untitled3();

    // The one menu bar object: nil until the accessor first runs, and again
    // after finalize has released it.
    static Ref<MenuBar1> implicitInstance;
};

// The menu bar accessor: built on its first use, the same object after.
Ref<class MenuBar1> MenuBar1();
