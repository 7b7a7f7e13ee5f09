// The program itself on the real backend, telling on stdout how the capture
// window's modes and options stand, what its delay label reads, what the
// preferences window's delay field holds and what the caption editor's field
// holds, each whenever it changes, so that a test can click the real windows
// and read the states their handlers gave.

#include "app/Startup.h"
#include "caption/captionWindow.h"
#include "capture/Window1.h"
#include "platform/files/Bundle.h"
#include "platform/qt/QtBackend.h"
#include "platform/runtime/Runtime.h"
#include "preferences/prefsWin.h"

#include <QTimer>

#include <array>
#include <iostream>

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

// What is told, one line each; empty while its window is closed.
std::array<std::string, 4> Reports()
{
    std::array<std::string, 4> reports;
    if (auto capture = OpenWindow<class Window1>()) {
        reports[0] = StateOf(*capture);
        reports[1] = "delayNum=" + capture->delayNum()->Text();
    }
    if (auto prefs = OpenWindow<class prefsWin>())
        reports[2] = "delayField=" + prefs->delayField()->Text();
    if (auto editor = OpenWindow<class captionWindow>())
        reports[3] = "captionField=" + editor->captionField()->Text();
    return reports;
}

}

int main(int argc, char** argv)
{
    // The program's own bundle: its shell runs the bundle's commands.
    SetExecutablePath(PH_PROGRAM);
    RuntimeInit(CreateQtBackend(argc, argv));
    initialize();

    std::array<std::string, 4> reported;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&reported] {
        const auto reports = Reports();
        for (std::size_t i = 0; i < reports.size(); ++i) {
            if (!reports[i].empty() && reports[i] != reported[i]) {
                reported[i] = reports[i];
                std::cout << reports[i] << std::endl;
            }
        }
    });
    watch.start(10);

    Main();
    finalize();
    return RuntimeExit();
}
