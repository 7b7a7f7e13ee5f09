#include "platform/qt/X11OffScreen.h"

#include "platform/qt/WaylandOffScreen.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// Qt unmaps a hidden window with a request that it does not wait for, and a
// window manager takes its frame down only after it has seen that request;
// yet the next thing the program may do is capture the screen. So Hide
// watches the server's own view: it polls the map state of the window's
// outermost ancestor below the root (the manager's frame, or the window
// itself when there is no manager) until it is no longer viewable. Each poll
// is a round trip, so when it reports the window gone, the server has
// processed the unmap and filled the uncovered area with the backgrounds of
// the windows below. A short settle then lets the clients below, this
// program's own windows among them, repaint what was uncovered. Only events
// that are not the user's are processed meanwhile, and the wait is bounded,
// so a stuck window manager cannot hang the program. Under Xwayland the X
// server's view is not yet the screen's: the compositor takes the window
// down only when Xwayland tells it, so Hide then also waits for its frames.

namespace {

constexpr int UnmapTimeoutMs = 2000;
constexpr int PollIntervalMs = 5;
constexpr int SettleMs = 60;

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_window_t OutermostAncestor(xcb_connection_t* connection, xcb_window_t window)
{
    for (;;) {
        ReplyPtr<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
        if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
}

// A window that no longer exists is off the screen too.
bool Viewable(xcb_connection_t* connection, xcb_window_t window)
{
    ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

void ProcessEventsFor(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, PollIntervalMs);
        QThread::msleep(1);
    }
}

void RoundTrip(xcb_connection_t* connection)
{
    ReplyPtr<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}

void HideFromScreen(QWidget& topLevel)
{
    if (QGuiApplication::platformName().startsWith("wayland")) {
        HideFromCompositor(topLevel);
        return;
    }
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = QGuiApplication::platformName() == "xcb" && x11 ? x11->connection() : nullptr;
    if (!connection || !topLevel.isVisible() || !topLevel.internalWinId()) {
        topLevel.hide();
        return;
    }
    const xcb_window_t outermost = OutermostAncestor(connection, static_cast<xcb_window_t>(topLevel.internalWinId()));
    topLevel.hide();

    QDeadlineTimer deadline(UnmapTimeoutMs);
    while (Viewable(connection, outermost) && !deadline.hasExpired())
        ProcessEventsFor(PollIntervalMs);
    ProcessEventsFor(SettleMs);
    RoundTrip(connection);
    if (InWaylandSession())
        WaitForCompositorFrames();
}
