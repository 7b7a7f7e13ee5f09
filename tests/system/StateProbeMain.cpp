// The program itself on the real backend, telling on stdout how the capture
// window's modes and options stand whenever they change, so that a test can
// click the real window and read the states its handlers gave.

#include "app/Startup.h"
#include "capture/Window1.h"
#include "platform/qt/QtBackend.h"
#include "platform/runtime/Runtime.h"

#include <QTimer>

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

}

int main(int argc, char** argv)
{
    RuntimeInit(CreateQtBackend(argc, argv));
    initialize();

    std::string reported;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&reported] {
        auto window = std::dynamic_pointer_cast<class Window1>(GetImplicitWindow(Window1::RegisteredClassName));
        if (!window)
            return;
        const std::string state = StateOf(*window);
        if (state != reported) {
            reported = state;
            std::cout << state << std::endl;
        }
    });
    watch.start(10);

    Main();
    finalize();
    return RuntimeExit();
}
