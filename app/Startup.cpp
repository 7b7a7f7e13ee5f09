/*
 * Runs the program's start and end. initialize registers the framework classes and then each class
 * table of the program. Main creates the file types, the application object with its menu bar, the
 * menu handlers and the capture window, then runs the event loop. finalize releases the window
 * lists, the class tables, the file types and the kept menu bar.
 */
#include "app/Startup.h"

#include "app/App.h"
#include "app/FileTypes.h"
#include "app/MenuBar1.h"
#include "caption/captionWindow.h"
#include "capture/Window1.h"
#include "info/aboutWin.h"
#include "info/adWindow.h"
#include "preferences/prefsWin.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/FrameworkClasses.h"
#include "platform/runtime/Runtime.h"

void initialize()
{
    InitializeFrameworkClasses();
    ClassTable::Register(Window1::ctblinit());
    ClassTable::Register(Window1::Timer1::ctblinit());
    ClassTable::Register(MenuBar1::ctblinit());
    ClassTable::Register(App::ctblinit());
    ClassTable::Register(aboutWin::ctblinit());
    ClassTable::Register(prefsWin::ctblinit());
    ClassTable::Register(captionWindow::ctblinit());
    ClassTable::Register(adWindow::ctblinit());
}

void InitFileTypes()
{
    FileTypes::Initialize();
}

void NewAppInstance()
{
    auto app = RuntimeNewObject<class App>();
    // This is the first call of the accessor, so it builds the bar, and later callers get this
    // same object.
    app->SetMenuBar(MenuBar1());
    RuntimeRegisterAppObject(app);
}

void ApplicationAddMenuHandlers()
{
    struct Row {
        const char* itemName;
        bool (App::*handler)();
    };
    static constexpr Row rows[] = {
        {"openWin", &App::openWin_Action},
        {"AppleAboutPixelharvester", &App::AppleAboutPixelharvester_Action},
        {"Preferences", &App::Preferences_Action},
        {"FileOpenCaptureWindow", &App::FileOpenCaptureWindow_Action},
        {"FileTidemarkwriterInfo", &App::FileTidemarkwriterInfo_Action},
    };
    for (const Row& row : rows) {
        // App() throws std::bad_cast unless NewAppInstance has registered the application, so this
        // step must follow it.
        auto app = App();
        // Each itemName must equal an item's Name in the MenuBar1 tables.
        app->AddMenuHandler(row.itemName, RuntimeCreateDelegate(app.get(), row.handler));
    }
}

void MakeDefaultView()
{
    // The accessor's result is dropped; the call makes the capture window before the event loop
    // starts.
    Window1();
}

int Main()
{
    try {
        InitFileTypes();
        NewAppInstance();
        ApplicationAddMenuHandlers();
        MakeDefaultView();
        RuntimeRun();
    } catch (...) {
        // Any exception, including bad_cast from App(), ends here, and Main still returns 0.
        UnhandledException(std::current_exception());
    }
    return 0;
}

void finalize()
{
    RuntimeReleaseWindowLists();
    ClassTable::Release();
    FileTypes::Release();
    MenuBar1::implicitInstance.reset();
}
