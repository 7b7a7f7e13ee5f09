#include "capture/Window1.h"

#include "app/MenuBar1.h"

namespace {

const PropertyList Window1Design = {
    {"Title", "Pixelharvester"},
    {"Width", 245},
    {"Height", 353},
    {"MinWidth", 64},
    {"MinHeight", 64},
    {"MaxWidth", 32000},
    {"MaxHeight", 32000},
    {"Resizeable", false},
    {"CloseButton", true},
    {"MaximizeButton", false},
    {"MinimizeButton", false},
    {"Visible", true},
    {"MenuBarVisible", true},
    {"FullScreen", false},
    {"Frame", 0},
    {"Placement", 0},
    {"HasBackColor", false},
    {"BackColor", RGB(255, 255, 255)},
};

}

Window1::Window1(NewObjectKey key) : Window(key, RegisteredClassName) { }

ClassInfo Window1::ctblinit()
{
    return {.name = RegisteredClassName, .base = "Window", .methods = {"Layout"}};
}

void Window1::Layout()
{
    SetMenuBar(::MenuBar1());
    SetProperties(*this, Window1Design);
}

Ref<class Window1> Window1()
{
    return ImplicitWindow<class Window1>();
}
