#pragma once

#include <QPoint>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

// The X server behind Qt's xcb platform, asked directly: Qt learns of a
// window's state only from events that it handles later, while the server
// knows at once whether a window is on the screen and where it stands.

struct FreeXcbReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply>
using XcbReply = std::unique_ptr<Reply, FreeXcbReply>;

// Qt's connection to the X server; none on any other platform.
xcb_connection_t* QtXcbConnection();

// The X window of a top-level widget on Qt's xcb platform; none when it has
// no window yet or the platform is another.
xcb_window_t X11WindowOf(const QWidget& topLevel);

// The window's outermost ancestor below the root: a window manager's frame
// around it, or the window itself when there is no manager.
xcb_window_t OutermostAncestor(xcb_connection_t* connection, xcb_window_t window);

// Whether the window is mapped with all its ancestors, and so on the
// screen; a window that no longer exists is not.
bool Viewable(xcb_connection_t* connection, xcb_window_t window);

// Where the window's top-left corner stands on the screen; nothing when it
// no longer exists.
std::optional<QPoint> PlaceOnScreen(xcb_connection_t* connection, xcb_window_t window);

// A request that the server answers only once it has handled every request
// sent before it.
void RoundTrip(xcb_connection_t* connection);

// Lets Qt handle what the window system sends, other than the user's input,
// for that long.
void ProcessEventsOtherThanInputFor(int ms);

// Waits until the condition, on the server's view or on Qt's, holds,
// letting Qt handle what the window system sends meanwhile, other than the
// user's input, which waits until the program is ready for it. Gives up
// when the time is up, so that a stuck window manager cannot hang the
// program; whether it held.
bool WaitForWindowSystem(const std::function<bool()>& condition, int timeoutMs);
