/*
 * Helpers that ask the X server directly over Qt's own xcb connection, each blocking on its reply,
 * plus loops that let Qt process events other than input in short slices. On other platforms, or
 * when a request fails, they give none or false.
 */
#include "platform/qt/X11Server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPoint>
#include <QThread>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

namespace {

constexpr int PollIntervalMs = 5;

}

xcb_connection_t* QtXcbConnection()
{
    if (QGuiApplication::platformName() != "xcb")
        return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t X11WindowOf(const QWidget& topLevel)
{
    // internalWinId is 0 before the widget has a native window, and 0 is XCB_WINDOW_NONE.
    return QtXcbConnection() ? static_cast<xcb_window_t>(topLevel.internalWinId()) : xcb_window_t{XCB_WINDOW_NONE};
}

xcb_window_t OutermostAncestor(xcb_connection_t* connection, xcb_window_t window)
{
    // Climbs one parent per round trip and stops at a child of the root or where a query fails,
    // returning the last window reached.
    for (;;) {
        XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
        if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
}

bool Viewable(xcb_connection_t* connection, xcb_window_t window)
{
    XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::optional<QPoint> PlaceOnScreen(xcb_connection_t* connection, xcb_window_t window)
{
    XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree)
        return std::nullopt;
    XcbReply<xcb_translate_coordinates_reply_t> place(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, tree->root, 0, 0), nullptr));
    if (!place)
        return std::nullopt;
    return QPoint(place->dst_x, place->dst_y);
}

void RoundTrip(xcb_connection_t* connection)
{
    // Any request with a reply would do; what matters is waiting for the reply, which is freed at
    // once.
    XcbReply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

void ProcessEventsOtherThanInputFor(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, PollIntervalMs);
        // The short sleep keeps the loop from spinning when processEvents returns early.
        QThread::msleep(1);
    }
}

bool WaitForWindowSystem(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so one that already holds returns true even
    // with a zero timeout.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        ProcessEventsOtherThanInputFor(PollIntervalMs);
    }
    return true;
}
