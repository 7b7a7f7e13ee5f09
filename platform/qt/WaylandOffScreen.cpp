#include "platform/qt/WaylandOffScreen.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <cstdlib>
#include <memory>
#include <string_view>

// Qt takes a hidden window's surface down with requests that it sends
// without waiting, and the next thing the program may do is ask the desktop
// for a screenshot. A round trip to the compositor, made after those
// requests, returns only when it has handled them: from then on it no longer
// shows the window, and its next frame is painted without it. The round trip
// runs on an event queue of its own, so that none of Qt's events are handled
// meanwhile, the user's input least of all.

namespace {

// A few frames at the slowest refresh rates that screens run at.
constexpr int CompositorFramesMs = 60;
constexpr int PollIntervalMs = 5;

struct DestroyQueue {
    void operator()(wl_event_queue* queue) const { wl_event_queue_destroy(queue); }
};

wl_display* QtDisplay()
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
}

}

bool InWaylandSession()
{
    const char* display = std::getenv("WAYLAND_DISPLAY");
    const char* sessionType = std::getenv("XDG_SESSION_TYPE");
    return (display && *display) || (sessionType && std::string_view(sessionType) == "wayland");
}

void WaitForCompositorFrames()
{
    QDeadlineTimer deadline(CompositorFramesMs);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, PollIntervalMs);
        QThread::msleep(1);
    }
}

void HideFromCompositor(QWidget& topLevel)
{
    wl_display* display = QtDisplay();
    const bool shown = topLevel.isVisible();
    topLevel.hide();
    if (!display || !shown)
        return;
    const std::unique_ptr<wl_event_queue, DestroyQueue> queue(wl_display_create_queue(display));
    if (queue)
        wl_display_roundtrip_queue(display, queue.get());
    WaitForCompositorFrames();
}
