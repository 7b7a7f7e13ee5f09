// The program itself on the real backend, telling on stdout how the capture
// window's modes and options stand, what its delay label reads, what the
// preferences window's delay field holds, what the caption editor's field
// holds and the size of each open window, each whenever it changes, so that
// a test can click the real windows and read the states their handlers gave.

#include "app/Startup.h"
#include "caption/captionWindow.h"
#include "capture/Window1.h"
#include "platform/files/Bundle.h"
#include "platform/qt/QtBackend.h"
#include "platform/runtime/Runtime.h"
#include "preferences/prefsWin.h"

#include <QTimer>

#include <iostream>
#include <map>

namespace {

std::string Box(const CheckBox& box)
{
    return std::string(box.Enabled() ? "enabled" : "disabled") + "," + (box.Value() ? "ticked" : "clear");
}

std::string StateOf(const class Window1& window)
{
    const char* mode = window.windowBtn()->Value()    ? "window"
                       : window.sectionBtn()->Value() ? "section"
                       : window.screenBtn()->Value()  ? "screen"
                                                      : "none";
    return std::string("mode=") + mode + " caption=" + Box(*window.captionBtn()) + " timed="
           + Box(*window.timedCaptureBtn());
}

template <class W>
Ref<W> OpenWindow()
{
    return std::dynamic_pointer_cast<W>(GetImplicitWindow(W::RegisteredClassName));
}

// What is told, one line each by a key of its own; nothing of a closed
// window.
std::map<std::string, std::string> Reports()
{
    std::map<std::string, std::string> reports;
    if (auto capture = OpenWindow<class Window1>()) {
        reports["mode"] = StateOf(*capture);
        reports["delayNum"] = "delayNum=" + capture->delayNum()->Text();
    }
    if (auto prefs = OpenWindow<class prefsWin>())
        reports["delayField"] = "delayField=" + prefs->delayField()->Text();
    if (auto editor = OpenWindow<class captionWindow>())
        reports["captionField"] = "captionField=" + editor->captionField()->Text();
    for (const Ref<Window>& window : RuntimeWindows()) {
        const std::string& name = window->RegisteredName();
        reports[name] = name + " size=" + std::to_string(window->Width()) + "x" + std::to_string(window->Height());
    }
    return reports;
}

}

int main(int argc, char** argv)
{
    // The program's own bundle: its shell runs the bundle's commands.
    SetExecutablePath(PH_PROGRAM);
    RuntimeInit(CreateQtBackend(argc, argv));
    initialize();

    std::map<std::string, std::string> reported;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&reported] {
        for (const auto& [key, report] : Reports()) {
            if (report != reported[key]) {
                reported[key] = report;
                std::cout << report << std::endl;
            }
        }
    });
    watch.start(10);

    Main();
    finalize();
    return RuntimeExit();
}
