#include "preferences/prefsWin.h"

#include "platform/windows/DesignHelpers.h"

namespace {

const PropertyList prefsWinDesign = DocumentWindow + PropertyList{
    {"Title", "Pixelharvester Preferences"},
    {"Width", 505},
    {"Height", 233},
    {"Resizeable", true},
    {"CloseButton", true},
    {"MinimizeButton", true},
    {"MaximizeButton", true},
};

}

prefsWin::prefsWin(NewObjectKey key) : Window(key, RegisteredClassName) { }

ClassInfo prefsWin::ctblinit()
{
    return {.name = RegisteredClassName, .base = "Window", .methods = {"Layout"}};
}

void prefsWin::Layout()
{
    SetProperties(*this, prefsWinDesign);
}

Ref<class prefsWin> prefsWin()
{
    return ImplicitWindow<class prefsWin>();
}
