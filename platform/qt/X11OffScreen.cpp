#include "platform/qt/X11OffScreen.h"

#include "platform/qt/WaylandOffScreen.h"
#include "platform/qt/X11PlaceDamage.h"
#include "platform/qt/X11Server.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QWidget>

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

// How each wait ended, for those who look: debug messages, off unless the
// logging rules switch them on.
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

// The root of a child of the root, and where it stands on the screen, its
// border included.
struct PlaceOnRoot {
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_rectangle_t place{};
};

PlaceOnRoot WhereOnRoot(xcb_connection_t* connection, xcb_window_t window)
{
    XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry)
        return {};
    const int border = 2 * geometry->border_width;
    return {geometry->root, {geometry->x, geometry->y, static_cast<std::uint16_t>(geometry->width + border),
                             static_cast<std::uint16_t>(geometry->height + border)}};
}

void LetThePlaceSettle(X11PlaceDamage& damage)
{
    QElapsedTimer waited;
    waited.start();
    QDeadlineTimer ceiling(SettleCeilingMs);
    if (!damage.Watching()) {
        ProcessEventsOtherThanInputFor(SettleCeilingMs);
        qCDebug(HideLog, "no DAMAGE extension: waited %lld ms for the screen to settle", waited.elapsed());
        return;
    }
    QDeadlineTimer quiet(QuietMs);
    while (!quiet.hasExpired()) {
        if (ceiling.hasExpired()) {
            qCDebug(HideLog, "the window's place was still being drawn after %lld ms", waited.elapsed());
            return;
        }
        ProcessEventsOtherThanInputFor(PollIntervalMs);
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
    xcb_connection_t* connection = QtXcbConnection();
    const xcb_window_t window = X11WindowOf(topLevel);
    if (!connection || !topLevel.isVisible() || window == XCB_WINDOW_NONE) {
        topLevel.hide();
        return;
    }
    const xcb_window_t outermost = OutermostAncestor(connection, window);
    const PlaceOnRoot where = WhereOnRoot(connection, outermost);
    // Watching from before the hide, so that no drawing on the place escapes.
    X11PlaceDamage damage(connection, where.root, where.place);
    topLevel.hide();

    WaitForWindowSystem([&] { return !Viewable(connection, outermost); }, UnmapTimeoutMs);
    LetThePlaceSettle(damage);
    RoundTrip(connection);
    if (InWaylandSession())
        WaitForCompositorFrames();
}
