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
#include <QLoggingCategory>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

// A small program on the real Qt backend for the display tests: one window
// with a few controls whose handlers report on stdout, one line each.

namespace {

void Report(const std::string& line)
{
    std::cout << line << std::endl;
}

// The screen as a capture tool reads it, through a connection of its own,
// opened ahead so that a reading follows what came before it at once.
class ScreenReader {
public:
    ScreenReader() : m_connection(xcb_connect(nullptr, nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection.get())).data->root;
    }

    // The colour that the screen shows at a point: "rrggbb".
    std::string Colour(QPoint point)
    {
        std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
            xcb_get_image_reply(m_connection.get(),
                                xcb_get_image(m_connection.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, m_root,
                                              static_cast<std::int16_t>(point.x()),
                                              static_cast<std::int16_t>(point.y()), 1, 1, ~0u),
                                nullptr),
            &std::free);
        if (!image || xcb_get_image_data_length(image.get()) < 3)
            return "unreadable";
        const std::uint8_t* pixel = xcb_get_image_data(image.get());
        char text[7];
        std::snprintf(text, sizeof text, "%02x%02x%02x", pixel[2], pixel[1], pixel[0]);
        return text;
    }

private:
    struct Disconnect {
        void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
    };
    std::unique_ptr<xcb_connection_t, Disconnect> m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
};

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
    // Tells the colours of two spots of the window on the screen, before
    // Hide and once it has returned: "before Hide CONTENT FRAME", then "after
    // Hide CONTENT FRAME".
    void hideBtn_Action()
    {
        const QWidget* frame = Frame();
        // A spot of the content area's background, and one on the top edge of
        // the window as it stands on the screen: a window manager's title bar,
        // or the menu bar where there is none.
        const QPoint content = frame->findChild<QWidget*>("content")->mapToGlobal(QPoint(280, 190));
        const QRect outside = frame->frameGeometry();
        const QPoint edge(outside.center().x(), outside.top() + 1);
        ScreenReader screen;
        Report("before Hide " + screen.Colour(content) + " " + screen.Colour(edge));
        Hide();
        const std::string after = screen.Colour(content) + " " + screen.Colour(edge);
        Report("after Hide " + after);
        Show();
    }

private:
    static const QWidget* Frame()
    {
        for (QWidget* frame : QApplication::topLevelWidgets()) {
            if (frame->objectName() == RegisteredClassName)
                return frame;
        }
        throw std::logic_error("the probe's window has no frame");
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

QtMessageHandler qtMessages = nullptr;

// How each wait of Hide ended, as Hide logs it: "hide: " and the message.
void ReportHideWaits(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (context.category && std::string(context.category) == "pixelharvester.hide")
        Report("hide: " + message.toStdString());
    else
        qtMessages(type, context, message);
}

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
    qtMessages = qInstallMessageHandler(ReportHideWaits);
    QLoggingCategory::setFilterRules("pixelharvester.hide.debug=true");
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
