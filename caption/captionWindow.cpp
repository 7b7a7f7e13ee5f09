#include "caption/captionWindow.h"

#include "app/App.h"
#include "caption/CaptionBand.h"
#include "platform/core/Text.h"
#include "platform/graphics/Graphics.h"

captionWindow::captionWindow(NewObjectKey key) : Window(key, RegisteredClassName) { }

ClassInfo captionWindow::ctblinit()
{
    return {
        .name = RegisteredClassName,
        .base = "Window",
        .methods = {"Layout", "CreateControls", "CreateControls0", "saveBtn_Action", "CancelBtn_Action",
                    "Canvas1_Paint", "Event_Open"},
        .events = {{"Layout", "Layout"}, {"CreateControls", "CreateControls"}, {"Open", "Event_Open"}},
    };
}

void captionWindow::CreateControls()
{
    CreateControls0();
}

void captionWindow::Event_Open()
{
    saveBtn()->SetCaption(SameText(App()->saveAs, "true") ? "Save As..." : "Save");
}

void captionWindow::CancelBtn_Action()
{
    ::captionWindow()->Close();
}

// The canvas is a band's height taller than the picture it shows: the line
// runs along its first row below the picture, at whatever height it has.
void captionWindow::Canvas1_Paint(Ref<Graphics>)
{
    auto g = Canvas1()->Graphics();
    if (!g)
        return;
    const std::int32_t y = Canvas1()->Height() - CaptionBandHeight;
    g->SetForeColor(RGB(255, 255, 255));
    g->DrawLine(0, y, Canvas1()->Width(), y);
}

Ref<class captionWindow> captionWindow()
{
    return ImplicitWindow<class captionWindow>();
}
