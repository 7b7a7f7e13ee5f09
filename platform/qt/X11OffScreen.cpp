#include "platform/qt/X11OffScreen.h"

#include "platform/qt/WaylandOffScreen.h"
#include "platform/qt/X11Server.h"

#include <QGuiApplication>
#include <QWidget>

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
constexpr int SettleMs = 60;

}

void HideFromScreen(QWidget& topLevel)
{
    if (QGuiApplication::platformName().startsWith("wayland")) {
        HideFromCompositor(topLevel);
        return;
    }
    xcb_connection_t* connection = QtXcbConnection();
    const xcb_window_t window = X11WindowOf(topLevel);
    if (!connection || !topLevel.isVisible() || window == XCB_WINDOW_NONE) {
        topLevel.hide();
        return;
    }
    const xcb_window_t outermost = OutermostAncestor(connection, window);
    topLevel.hide();

    WaitForWindowSystem([&] { return !Viewable(connection, outermost); }, UnmapTimeoutMs);
    ProcessEventsOtherThanInputFor(SettleMs);
    RoundTrip(connection);
    if (InWaylandSession())
        WaitForCompositorFrames();
}
