#include "platform/qt/X11OnScreen.h"

#include "platform/qt/X11Server.h"

#include <QWidget>

// Qt maps a shown window with a request that it does not wait for, and a
// window manager puts its frame on the screen only after it has seen that
// request. Until then the window cannot take the focus, and a request that
// brings another window to the front may be overtaken by the window
// manager's own handling of this one. So Show waits, within a bound, until
// the server reports the window viewable.
//
// The place set before the window is shown reaches a window manager as the
// user's choice of where the window's inside goes (static gravity), and most
// managers put it there. i3 takes it for the place of its frame instead, so
// that a window shown again lands a title bar lower each time. Once the
// window is on the screen, Show therefore checks where its inside stands
// and, when it stands elsewhere, asks for the place again: a window that is
// already managed is moved by the place of its inside, by i3 too.

namespace {

constexpr int MapTimeoutMs = 2000;

}

void ShowOnScreen(QWidget& topLevel, const std::optional<QPoint>& place)
{
    topLevel.showNormal();
    xcb_connection_t* connection = QtXcbConnection();
    const xcb_window_t window = X11WindowOf(topLevel);
    if (!connection || window == XCB_WINDOW_NONE)
        return;
    if (!WaitForWindowSystem([&] { return Viewable(connection, window); }, MapTimeoutMs) || !place)
        return;
    const std::optional<QPoint> inside = PlaceOnScreen(connection, window);
    if (!inside || *inside == *place)
        return;
    // Qt asks for a window's place again with every later resize, as it
    // believes the place to be: it must have learned where the window
    // manager put the window before it is moved, or a resize would put the
    // window back there.
    WaitForWindowSystem([&] { return topLevel.geometry().topLeft() == *inside; }, MapTimeoutMs);
    topLevel.setGeometry(QRect(*place, topLevel.size()));
}

std::optional<QPoint> InsideOnScreen(const QWidget& topLevel)
{
    xcb_connection_t* connection = QtXcbConnection();
    const xcb_window_t window = X11WindowOf(topLevel);
    if (!connection || window == XCB_WINDOW_NONE)
        return std::nullopt;
    return PlaceOnScreen(connection, window);
}
