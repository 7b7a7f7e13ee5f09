#include "preferences/prefsWin.h"

namespace {

const PropertyList prefsWinDesign = {
    {"Title", "Pixelharvester Preferences"},
    {"Width", 505},
    {"Height", 233},
    {"MinWidth", 64},
    {"MinHeight", 64},
    {"MaxWidth", 32000},
    {"MaxHeight", 32000},
    {"Resizeable", true},
    {"CloseButton", true},
    {"MinimizeButton", true},
    {"MaximizeButton", true},
    {"Frame", 0},
    {"Placement", 0},
    {"HasBackColor", false},
    {"Visible", true},
    {"MenuBarVisible", true},
    {"FullScreen", false},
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
