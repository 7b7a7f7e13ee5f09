#include "info/adWindow.h"

namespace {

const PropertyList adWindowDesign = {
    {"Title", "Shameless Plug for Tidemarkwriter"},
    {"Width", 408},
    {"Height", 482},
    {"MinWidth", 64},
    {"MinHeight", 64},
    {"MaxWidth", 32000},
    {"MaxHeight", 32000},
    {"Resizeable", false},
    {"CloseButton", true},
    {"MinimizeButton", true},
    {"MaximizeButton", false},
    {"Frame", 0},
    {"Placement", 0},
    {"HasBackColor", false},
    {"Visible", true},
    {"MenuBarVisible", true},
    {"FullScreen", false},
};

}

adWindow::adWindow(NewObjectKey key) : Window(key, RegisteredClassName) { }

ClassInfo adWindow::ctblinit()
{
    return {.name = RegisteredClassName, .base = "Window", .methods = {"Layout"}};
}

void adWindow::Layout()
{
    SetProperties(*this, adWindowDesign);
}

Ref<class adWindow> adWindow()
{
    return ImplicitWindow<class adWindow>();
}
