#include "platform/controls/EditField.h"
#include "platform/controls/RadioButton.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/menus/MenuItem.h"
#include "platform/qt/QtBackend.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/FrameworkClasses.h"
#include "platform/runtime/Runtime.h"
#include "platform/windows/Window.h"
#include "tests/support/TestApp.h"

#include <QApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

// A small program on the real Qt backend for the display tests: one window
// with a few controls whose handlers report on stdout, one line each.

namespace {

void Report(const std::string& line)
{
    std::cout << line << std::endl;
}

// The colour that the screen shows at a point, read through a connection
// of its own, as a capture tool would read it: "rrggbb".
std::string ScreenColour(QPoint point)
{
    struct Disconnect {
        void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
    };
    std::unique_ptr<xcb_connection_t, Disconnect> connection(xcb_connect(nullptr, nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
        xcb_get_image_reply(connection.get(),
                            xcb_get_image(connection.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, root,
                                          static_cast<std::int16_t>(point.x()), static_cast<std::int16_t>(point.y()),
                                          1, 1, ~0u),
                            nullptr),
        &std::free);
    if (!image || xcb_get_image_data_length(image.get()) < 3)
        return "unreadable";
    const std::uint8_t* pixel = xcb_get_image_data(image.get());
    char text[7];
    std::snprintf(text, sizeof text, "%02x%02x%02x", pixel[2], pixel[1], pixel[0]);
    return text;
}

class ProbeApp : public Application {
public:
    explicit ProbeApp(NewObjectKey) { }
    void Event_Close() override { Report("App Close"); }

    bool first_Action()
    {
        Report("first Action");
        return false;
    }
    bool second_Action()
    {
        Report("second Action");
        return false;
    }
    bool third_Action()
    {
        Report("third Action");
        return false;
    }
};

class ProbeWindow : public Window {
public:
    explicit ProbeWindow(NewObjectKey key) : Window(key, RegisteredClassName) { }

    static constexpr const char* RegisteredClassName = "ProbeWindow.ProbeWindow";

    void okBtn_Action() { Report("okBtn Action"); }
    void oneBtn_Action() { Report(std::string("oneBtn Action ") + (oneBtn()->Value() ? "selected" : "clear")); }
    void msgBtn_Action()
    {
        Report("MsgBox shown");
        MsgBox("Hello from the probe");
        Report("MsgBox dismissed");
    }
    void field_SelChange() { Report("field SelChange " + field()->Text()); }
    void hideBtn_Action()
    {
        const QPoint spot = ContentSpot();
        Report("before Hide " + ScreenColour(spot));
        Hide();
        Report("after Hide " + ScreenColour(spot));
        Show();
    }

private:
    // A point of the content area's background on the screen.
    QPoint ContentSpot() const
    {
        for (QWidget* frame : QApplication::topLevelWidgets()) {
            if (frame->objectName() == RegisteredClassName)
                return frame->findChild<QWidget*>("content")->mapToGlobal(QPoint(280, 190));
        }
        return {};
    }

    Ref<RadioButton> oneBtn() const { return ControlNamed<RadioButton>("oneBtn"); }
    Ref<EditField> field() const { return ControlNamed<EditField>("field"); }

    void Layout() override
    {
        SetProperties(*this, PropertyList{{"Title", "Probe"}, {"Width", 300}, {"Height", 200}, {"Resizeable", false},
                                          {"HasBackColor", true}, {"BackColor", RGB(255, 0, 0)}});
    }

    void CreateControls() override
    {
        CreateControlsFrom({
            {"okBtn", "PushButton", {{"Left", 40}, {"Top", 20}, {"Width", 100}, {"Height", 24}, {"Caption", "OK"}}},
            {"oneBtn", "RadioButton", {{"Left", 40}, {"Top", 60}, {"Width", 120}, {"Height", 20}, {"Caption", "One"}}},
            {"msgBtn", "PushButton", {{"Left", 40}, {"Top", 100}, {"Width", 100}, {"Height", 24}, {"Caption", "Message"}}},
            {"field", "EditField", {{"Left", 40}, {"Top", 150}, {"Width", 200}, {"Height", 24}}},
            {"hideBtn", "PushButton", {{"Left", 160}, {"Top", 100}, {"Width", 100}, {"Height", 24}, {"Caption", "Hide"}}},
        });
        InstallHandlers<ProbeWindow>(this, {
            {"okBtn", "Action", &ProbeWindow::okBtn_Action},
            {"oneBtn", "Action", &ProbeWindow::oneBtn_Action},
            {"msgBtn", "Action", &ProbeWindow::msgBtn_Action},
            {"field", "SelChange", &ProbeWindow::field_SelChange},
            {"hideBtn", "Action", &ProbeWindow::hideBtn_Action},
        });
    }

    void Event_Open() override { Report("Window Open"); }
};

void StartProbe()
{
    auto bar = std::make_shared<MenuBar>();
    auto file = TestItem("FileMenu", "&File", "");
    file->Append(TestItem("FileQuit", "Quit", "Cmd+Q", std::make_shared<QuitMenuItem>()));
    file->Append(TestItem("first", "First", "Cmd+O"));
    file->Append(TestItem("third", "Third", "Cmd+P"));
    auto window = TestItem("winmenu", "&Window", "");
    window->Append(TestItem("second", "Second", "Cmd+o"));
    bar->Append(file);
    bar->Append(window);
    auto app = RuntimeNewObject<ProbeApp>();
    app->SetMenuBar(bar);
    app->AddMenuHandler("first", RuntimeCreateDelegate(app.get(), &ProbeApp::first_Action));
    app->AddMenuHandler("second", RuntimeCreateDelegate(app.get(), &ProbeApp::second_Action));
    app->AddMenuHandler("third", RuntimeCreateDelegate(app.get(), &ProbeApp::third_Action));
    RuntimeRegisterAppObject(app);
    ImplicitWindow<ProbeWindow>();
}

}

int main(int argc, char** argv)
{
    RuntimeInit(CreateQtBackend(argc, argv));
    InitializeFrameworkClasses();
    StartProbe();
    RuntimeRun();
    RuntimeReleaseWindowLists();
    ClassTable::Release();
    const int status = RuntimeExit();
    Report("exit " + std::to_string(status));
    return status;
}
