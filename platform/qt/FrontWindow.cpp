#include "platform/qt/FrontWindow.h"

#include "platform/qt/X11Server.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstring>

// Qt asks a window manager for the focus with the time of the last event
// that it has seen of any kind, and notes that time as the window's last
// user activity; neither is the time of the user's input. The request is
// therefore made here, as the window manager specification describes it: a
// _NET_ACTIVE_WINDOW message from an application, carrying the time of the
// user's last input and the window of the program that is active now.

namespace {

// An application's request, as opposed to a pager's or a taskbar's.
constexpr std::uint32_t FromApplication = 1;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    XcbReply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window)
{
    XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    return tree ? tree->root : xcb_window_t{XCB_WINDOW_NONE};
}

// Whether a running window manager takes requests for the focus.
bool ManagerActivates(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t activeWindow)
{
    XcbReply<xcb_get_property_reply_t> supported(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 1024),
        nullptr));
    if (!supported || supported->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported.get()));
    const int count = xcb_get_property_value_length(supported.get()) / static_cast<int>(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, activeWindow) != atoms + count;
}

xcb_window_t ActiveWindowOfTheProgram()
{
    const QWindow* focused = QGuiApplication::focusWindow();
    return focused ? static_cast<xcb_window_t>(focused->winId()) : xcb_window_t{XCB_WINDOW_NONE};
}

// Asks a running window manager to activate the window; false when none
// that takes such requests runs.
bool AskManagerToActivate(xcb_connection_t* connection, xcb_window_t window, std::uint32_t userInputTime)
{
    const xcb_window_t root = RootOf(connection, window);
    const xcb_atom_t activeWindow = Atom(connection, "_NET_ACTIVE_WINDOW");
    if (root == XCB_WINDOW_NONE || activeWindow == XCB_ATOM_NONE || !ManagerActivates(connection, root, activeWindow))
        return false;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = activeWindow;
    message.data.data32[0] = FromApplication;
    message.data.data32[1] = userInputTime;
    message.data.data32[2] = ActiveWindowOfTheProgram();
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    return true;
}

}

void BringToFront(QWidget& topLevel, std::uint32_t userInputTime)
{
    topLevel.raise();
    xcb_connection_t* connection = QtXcbConnection();
    const xcb_window_t window = X11WindowOf(topLevel);
    if (connection && window != XCB_WINDOW_NONE && userInputTime != 0
        && AskManagerToActivate(connection, window, userInputTime))
        return;
    // Without a window manager, or before any input, Qt sets the focus with
    // the time of the last event, as the server expects of a focus change.
    topLevel.activateWindow();
}
