#include "platform/qt/X11OffScreen.h"

#include "platform/qt/WaylandOffScreen.h"
#include "platform/qt/X11PlaceDamage.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QThread>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <optional>

// Qt unmaps a hidden window with a request that it does not wait for, and a
// window manager takes its frame down only after it has seen that request;
// yet the next thing the program may do is capture the screen. So Hide
// watches the server's own view: it polls the map state of the window's
// outermost ancestor below the root (the manager's frame, or the window
// itself when there is no manager) until it is no longer viewable. Each poll
// is a round trip, so when it reports the window gone, the server has
// processed the unmap and filled the uncovered place with the backgrounds of
// the windows below. Then the clients below, this program's own windows
// among them, repaint what was uncovered: Hide waits until nothing has been
// drawn on the place for a quiet spell, within a ceiling. Drawing elsewhere
// on the screen, such as a video playing, does not hold it up; drawing that
// goes on where the window stood keeps it waiting up to the ceiling. Only
// events that are not the user's are processed meanwhile, and every wait is
// bounded, so a stuck window manager cannot hang the program. Under Xwayland
// the X server's view is not yet the screen's: the compositor takes the
// window down only when Xwayland tells it, so Hide then also waits for its
// frames.

namespace {

// How each wait ended, for whoever switches the category's debug messages on.
Q_LOGGING_CATEGORY(HideLog, "pixelharvester.hide", QtInfoMsg)

constexpr int UnmapTimeoutMs = 2000;
constexpr int PollIntervalMs = 1;
// How long nothing may be drawn where the window stood before the screen
// counts as settled: a frame at 60 Hz, the pace at which toolkits repaint,
// and a little more.
constexpr int QuietMs = 20;
// The longest wait for the place to settle, and the whole wait where the
// server cannot tell what is drawn.
constexpr int SettleCeilingMs = 60;

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

struct Ancestor {
    xcb_window_t window;
    xcb_window_t root;
};

Ancestor OutermostAncestor(xcb_connection_t* connection, xcb_window_t window)
{
    for (;;) {
        ReplyPtr<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
        if (!tree)
            return {window, XCB_WINDOW_NONE};
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return {window, tree->root};
        window = tree->parent;
    }
}

// Where a child of the root stands on the screen, its border included.
std::optional<xcb_rectangle_t> PlaceOnScreen(xcb_connection_t* connection, xcb_window_t window)
{
    ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry)
        return std::nullopt;
    const int border = 2 * geometry->border_width;
    return xcb_rectangle_t{geometry->x, geometry->y, static_cast<std::uint16_t>(geometry->width + border),
                           static_cast<std::uint16_t>(geometry->height + border)};
}

// A window that no longer exists is off the screen too.
bool Viewable(xcb_connection_t* connection, xcb_window_t window)
{
    ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

void ProcessEventsAWhile()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(PollIntervalMs);
}

void RoundTrip(xcb_connection_t* connection)
{
    ReplyPtr<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

void LetThePlaceSettle(X11PlaceDamage& damage)
{
    QElapsedTimer waited;
    waited.start();
    QDeadlineTimer ceiling(SettleCeilingMs);
    if (!damage.Watching()) {
        while (!ceiling.hasExpired())
            ProcessEventsAWhile();
        qCDebug(HideLog, "no DAMAGE extension: waited %lld ms for the screen to settle", waited.elapsed());
        return;
    }
    QDeadlineTimer quiet(QuietMs);
    while (!quiet.hasExpired()) {
        if (ceiling.hasExpired()) {
            qCDebug(HideLog, "the window's place was still being drawn after %lld ms", waited.elapsed());
            return;
        }
        ProcessEventsAWhile();
        if (damage.DrawnSinceAsked())
            quiet.setRemainingTime(QuietMs);
    }
    qCDebug(HideLog, "the window's place settled after %lld ms", waited.elapsed());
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
    const Ancestor outermost = OutermostAncestor(connection, static_cast<xcb_window_t>(topLevel.internalWinId()));
    const std::optional<xcb_rectangle_t> place = PlaceOnScreen(connection, outermost.window);
    // Watching from before the hide, so that no drawing on the place escapes.
    X11PlaceDamage damage(connection, outermost.root, place.value_or(xcb_rectangle_t{}));
    topLevel.hide();

    QDeadlineTimer deadline(UnmapTimeoutMs);
    while (Viewable(connection, outermost.window) && !deadline.hasExpired())
        ProcessEventsAWhile();
    LetThePlaceSettle(damage);
    RoundTrip(connection);
    if (InWaylandSession())
        WaitForCompositorFrames();
}
