#include "info/adWindow.h"

#include "platform/windows/DesignHelpers.h"

namespace {

const PropertyList adWindowDesign = DocumentWindow + PropertyList{
    {"Title", "Shameless Plug for Tidemarkwriter"},
    {"Width", 408},
    {"Height", 482},
    {"Resizeable", false},
    {"CloseButton", true},
    {"MinimizeButton", true},
    {"MaximizeButton", false},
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
