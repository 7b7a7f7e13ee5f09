#pragma once

#include "platform/commands/screencapture/Outcome.h"
#include "platform/commands/screencapture/PixelLayout.h"
#include "platform/commands/screencapture/Rect.h"
#include "platform/commands/screencapture/XcbHandles.h"

#include <xcb/xcb.h>

// The connection to the X11 display named by DISPLAY, and its screen.
class Display {
public:
    // Fails with the cause when there is no X11 display to reach, or when
    // its screen's pixels are not 24- or 32-bit TrueColor.
    static Outcome<Display> Open();

    xcb_connection_t* Connection() const { return m_connection.get(); }
    xcb_screen_t* Screen() const { return m_screen; }
    xcb_window_t Root() const { return m_screen->root; }
    // The whole root window, which spans every monitor.
    Rect Bounds() const { return { 0, 0, m_screen->width_in_pixels, m_screen->height_in_pixels }; }
    const PixelLayout& Layout() const { return m_layout; }

private:
    Display(XcbConnection connection, xcb_screen_t* screen, PixelLayout layout);

    XcbConnection m_connection;
    xcb_screen_t* m_screen = nullptr;
    PixelLayout m_layout;
};
